// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// the program's name, in every caption and as the owner of its settings
inline constexpr char CAPTION[] = "Zandrel";
