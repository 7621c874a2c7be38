// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <QRect>

#include <vector>

class QWidget;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDRETRY = 4;
inline constexpr int IDGIVEUP = 8;

enum class MessageKind { Question, Exclamation, Information, RetryOrGiveUp };

// A modal message box with plain text: a question offers Yes and No and answers
// IDYES or IDNO, and nothing else closes it; an exclamation (something went wrong)
// and an information offer OK. A failure that trying again may mend offers Try
// Again (IDRETRY), Give Up (IDGIVEUP) and Cancel (IDCANCEL, also Escape's answer).
int MessageBox(QWidget* parent, const QString& text, const QString& caption, MessageKind kind);
// An information (OK) that opens clear of the parent's window where the screen has
// room, and else clear of keepClear (rectangles of the screen): what it speaks of
// stays in view while it is read.
void InformationClearOf(QWidget* parent, const QString& text, const QString& caption,
                        const std::vector<QRect>& keepClear);
