// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <ostream>

// A failed comparison shows the text itself, not the bytes of the object that holds it.
// GoogleTest finds these beside the types, so every test that compares texts includes them.
inline void PrintTo(QStringView text, std::ostream* out)
{
    *out << '"' << text.toString().toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    PrintTo(QStringView(text), out);
}

inline void PrintTo(QLatin1StringView text, std::ostream* out)
{
    *out << '"' << std::string_view(text.data(), static_cast<std::size_t>(text.size())) << '"';
}
