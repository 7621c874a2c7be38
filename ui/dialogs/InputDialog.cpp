// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/InputDialog.h"

#include "ui/dialogs/DialogUnits.h"
#include "platform/MessageBox.h"
#include "engine/Name.h"
#include "ui/dialogs/NameFilter.h"
#include "ui/dialogs/NameText.h"
#include "ui/board/Caption.h"
#include "ui_input.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <limits>

namespace {

constexpr std::array<int, MODE_COUNT> RADIO_ID{305, 306, 307};
constexpr int MODE_GROUP_ID = 308;

}  // namespace

const char* const InputDialog::INVALID_INPUT = "Invalid character in input";

InputDialog::InputDialog(QWidget* parent, InputNameBuffer& buffer)
    : QDialog(parent), ui(std::make_unique<Ui::InputDialog>()), buf(&buffer)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // it holds the board's windows only: the help stays usable beside it
    setWindowModality(Qt::WindowModal);
    PlaceFromDialogUnits(*this, 181, 170);
    SetupNameFields();
    SetupModeButtons();
    focusWatch = connect(qApp, &QApplication::focusChanged, this, &InputDialog::FocusMoved);
    SetupWindow();
    OrderForTheKeyboard();
    // the player types the first name at once; what is there is selected, so typing replaces it
    QLineEdit* first = NameField(0);
    first->setFocus(Qt::OtherFocusReason);
    first->setSelection(static_cast<int>(first->text().size()), -static_cast<int>(first->text().size()));
}

void InputDialog::SetupNameFields()
{
    nameFields = {ui->name301, ui->name302, ui->name303, ui->name304};
    for (std::size_t line = 0; line < nameFields.size(); ++line) {
        QLineEdit* field = nameFields[line];
        // the filter holds the length: an edit too long is refused whole, never cut to fit
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setAcceptDrops(false);
        nameFilters[line] = new NameFilter(field, [this, field] {
            // told once the refused edit is undone, outside the field's own handling of it
            QMetaObject::invokeMethod(this, [this, field] { ReportInvalidInput(field); }, Qt::QueuedConnection);
        });
    }
}

void InputDialog::SetupModeButtons()
{
    // the mode controls sit at pixel positions, after every template control
    int x = 185, y = 63;
    const int w = 70, h = 20, ydelta = 38;
    radioGroup = new QGroupBox(this);
    radioGroup->setObjectName(QStringLiteral("control%1").arg(MODE_GROUP_ID));
    radioGroup->setGeometry(x - 15, y - 17, w + 30, 2 * (h + ydelta) + 7);
    radioGroup->setFocusPolicy(Qt::NoFocus);
    modeGroup = new QButtonGroup(this);
    for (std::size_t j = 0; j < radioButton.size(); ++j) {
        auto* radio = new QRadioButton(QLatin1String(MODE_NAME[j]), this);
        radio->setObjectName(QStringLiteral("control%1").arg(RADIO_ID[j]));
        radio->setGeometry(x, y, w, h);
        radio->setFocusPolicy(Qt::ClickFocus);
        modeGroup->addButton(radio, RADIO_ID[j]);
        radioButton[j] = radio;
        y += ydelta;
    }
    connect(modeGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            processSelection();
    });
}

// Tab visits the names in order, then the checked mode (the arrows move between the
// modes), then OK and Cancel; each control has a name that a screen reader can say.
void InputDialog::OrderForTheKeyboard()
{
    const auto tabStopWhenChecked = [](QAbstractButton* radio, bool checked) {
        radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* radio : radioButton)
        tabStopWhenChecked(radio, radio->isChecked());
    connect(modeGroup, &QButtonGroup::buttonToggled, this, tabStopWhenChecked);
    for (int line = 0; line < NAME_LINES; ++line)
        NameField(line)->setAccessibleName(QStringLiteral("Player %1 name").arg(line + 1));
    radioGroup->setAccessibleName(QStringLiteral("Playing Mode"));
    QWidget* previous = nullptr;
    const auto next = [&previous](QWidget* widget) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    };
    for (QLineEdit* field : nameFields)
        next(field);
    for (QRadioButton* radio : radioButton)
        next(radio);
    next(ui->okButton);
    next(ui->cancelButton);
}

InputDialog::~InputDialog()
{
    // the focus leaves the fields while the widgets below this class are taken down
    disconnect(focusWatch);
}

bool InputDialog::IsValidName(const QString& text)
{
    return NameFilter::IsAllowed(text);
}

void InputDialog::SetupWindow()
{
    // a name from the file is not the player's typing: it is checked on OK
    for (int line = 0; line < NAME_LINES; ++line) {
        nameFilters[static_cast<std::size_t>(line)]->Fill(NameText(buf->name[line]));
        // a name wider than its field shows its start
        NameField(line)->setCursorPosition(0);
    }
    if (buf->mode < SINGLE_MODE || buf->mode > MODE_COUNT)
        buf->mode = DEFAULT_MODE;
    radioButton[static_cast<std::size_t>(buf->mode - 1)]->setChecked(true);
}

void InputDialog::processSelection()
{
    for (std::size_t j = 0; j < radioButton.size(); ++j)
        if (radioButton[j]->isChecked()) {
            buf->mode = static_cast<std::int16_t>(j + 1);
            return;
        }
}

void InputDialog::ReportInvalidInput(QLineEdit* field)
{
    if (reporting)
        return;
    reporting = true;
    MessageBox(this, QLatin1String(INVALID_INPUT), QLatin1String(CAPTION), MessageKind::Exclamation);
    reporting = false;
    if (field)
        field->setFocus();
}

void InputDialog::FocusMoved(QWidget* from, QWidget* to)
{
    auto* field = qobject_cast<QLineEdit*>(from);
    const bool leftForAnotherControl = to && to->window() == this && to != ui->okButton && to != ui->cancelButton;
    if (field && field->window() == this && leftForAnotherControl && !IsValidName(field->text()))
        QMetaObject::invokeMethod(this, [this, field] { ReportInvalidInput(field); }, Qt::QueuedConnection);
}

void InputDialog::accept()
{
    for (QLineEdit* field : nameFields)
        if (!IsValidName(field->text())) {
            ReportInvalidInput(field);
            return;
        }
    for (int line = 0; line < NAME_LINES; ++line)
        CopyName(buf->name[line], NameField(line)->text().toLatin1().constData());
    QDialog::accept();
}
