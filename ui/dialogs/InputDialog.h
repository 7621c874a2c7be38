// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/InputNameBuffer.h"
#include "storage/SeatKinds.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class NameFilter;
class QLineEdit;
class QRadioButton;

namespace Ui {
class InputDialog;
}

// Dialog 300: up to four player names, one per line, and the playing mode; beside
// each line, whether a person or the computer (at a strength) plays it.
// It edits the caller's buffer: the mode as soon as it changes, the names on OK only.
// The kinds of the lines are filled in on OK, and then remembered for the next game.
class InputDialog : public QDialog {
    Q_OBJECT

public:
    // opens with the kinds remembered from the last game
    InputDialog(QWidget* parent, InputNameBuffer& buffer);
    InputDialog(QWidget* parent, InputNameBuffer& buffer, SeatKinds& kinds);
    ~InputDialog() override;

    void SetupWindow();
    void processSelection();
    QLineEdit* NameField(int line) const { return nameFields[static_cast<std::size_t>(line)]; }
    QRadioButton* ModeButton(int index) const { return radioButton[static_cast<std::size_t>(index)]; }
    QComboBox* KindBox(int line) const { return kindBoxes[static_cast<std::size_t>(line)]; }
    // what an empty line that the computer plays is called: "Computer 1" to "Computer 4"
    static QString DefaultComputerName(int line);

    static bool IsValidName(const QString& text);
    static const char* const INVALID_INPUT;

    // OK: every name is checked before the four are copied into the buffer
    void accept() override;

private:
    void SetupNameFields();
    void SetupModeButtons();
    void SetupKindColumn();
    void ShowDefaultNameWhereTheComputerPlays(int line);
    void OrderForTheKeyboard();
    void ReportInvalidInput(QLineEdit* field);
    void FocusMoved(QWidget* from, QWidget* to);

    std::unique_ptr<Ui::InputDialog> ui;
    InputNameBuffer* buf;
    std::array<QRadioButton*, MODE_COUNT> radioButton{};
    QGroupBox* radioGroup = nullptr;
    QButtonGroup* modeGroup = nullptr;
    std::array<QLineEdit*, NAME_LINES> nameFields{};
    std::array<NameFilter*, NAME_LINES> nameFilters{};
    SeatKinds remembered{};
    SeatKinds* kinds;
    std::array<QComboBox*, NAME_LINES> kindBoxes{};
    bool reporting = false;
    QMetaObject::Connection focusWatch;
};
