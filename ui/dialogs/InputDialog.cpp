// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/InputDialog.h"

#include "ui/dialogs/DialogUnits.h"
#include "platform/MessageBox.h"
#include "engine/Name.h"
#include "ui/dialogs/NameFilter.h"
#include "ui/dialogs/NameText.h"
#include "ui/board/Caption.h"
#include "ui/dialogs/SeatSettings.h"
#include "ui_input.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <limits>

namespace {

constexpr std::array<int, MODE_COUNT> RADIO_ID{305, 306, 307};
constexpr int MODE_GROUP_ID = 308;

// the choices of a line's kind, in the order of its box: a person, then the strengths
QString KindWords(const SeatKind& kind)
{
    return kind.computer ? QStringLiteral("Computer: %1").arg(QLatin1String(StrengthName(*kind.computer)))
                         : QStringLiteral("Person");
}

int KindIndex(const SeatKind& kind)
{
    return kind.computer ? 1 + static_cast<int>(*kind.computer) : 0;
}

SeatKind KindAt(int index)
{
    return index > 0 ? SeatKind{STRENGTHS[static_cast<std::size_t>(index - 1)]} : SeatKind{};
}

// A frame of the template's kind, drawn beneath the controls and taking no click.
QFrame* DecorationLike(const QFrame& model, QWidget* parent, const QRect& where)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(model.frameShape());
    frame->setFrameShadow(model.frameShadow());
    frame->setGeometry(where);
    frame->lower();
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

}  // namespace

const char* const InputDialog::INVALID_INPUT = "Invalid character in input";

InputDialog::InputDialog(QWidget* parent, InputNameBuffer& buffer) : InputDialog(parent, buffer, remembered)
{
}

InputDialog::InputDialog(QWidget* parent, InputNameBuffer& buffer, SeatKinds& seatKinds)
    : QDialog(parent), ui(std::make_unique<Ui::InputDialog>()), buf(&buffer), kinds(&seatKinds)
{
    // the dialog's own kinds: the remembered ones (a caller's are taken as they are)
    if (kinds == &remembered)
        remembered = LoadSeatKinds();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // it holds the board's windows only: the help stays usable beside it
    setWindowModality(Qt::WindowModal);
    PlaceFromDialogUnits(*this, 181, 170);
    SetupNameFields();
    SetupModeButtons();
    SetupKindColumn();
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

// The kinds stand in a column of their own right of the template, framed as its names
// are, each box on the line of its name after the line's number, which is its mnemonic
// and, for a screen reader, its label; the template's controls keep their places and the
// dialog grows by the column.
void InputDialog::SetupKindColumn()
{
    const QRect frame = ui->frame->geometry();
    const int rightMargin = width() - (frame.right() + 1);
    const int columnLeft = std::max(frame.right(), radioGroup->geometry().right()) + 1 + rightMargin;
    const int inset = NameField(0)->x() - frame.x();
    const int labelGap = inset / 2;

    auto* heading = new QLabel(QStringLiteral("Played By"), this);
    heading->setObjectName(QStringLiteral("kindLabel"));
    const QRect namesLabel = ui->namesLabel->geometry();
    heading->setGeometry(columnLeft + namesLabel.x() - frame.x(), namesLabel.y(), heading->sizeHint().width(),
                         namesLabel.height());
    int boxWidth = 0;
    int labelWidth = 0;
    std::array<QLabel*, NAME_LINES> numbers{};
    for (std::size_t line = 0; line < kindBoxes.size(); ++line) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("kind%1").arg(301 + line));
        box->addItem(KindWords(SeatKind{}));
        for (const Strength strength : STRENGTHS)
            box->addItem(KindWords(SeatKind{strength}));
        const QString name = QStringLiteral("Player %1 plays as").arg(line + 1);
        box->setAccessibleName(name);
        numbers[line] = new QLabel(QStringLiteral("&%1").arg(line + 1), this);
        numbers[line]->setAccessibleName(name);
        numbers[line]->setBuddy(box);
        boxWidth = std::max(boxWidth, box->sizeHint().width());
        labelWidth = std::max(labelWidth, numbers[line]->sizeHint().width());
        kindBoxes[line] = box;
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, line] { ShowDefaultNameWhereTheComputerPlays(static_cast<int>(line)); });
    }
    const int boxLeft = columnLeft + inset + labelWidth + labelGap;
    for (std::size_t line = 0; line < kindBoxes.size(); ++line) {
        const QRect field = nameFields[line]->geometry();
        const int boxHeight = std::max(field.height(), kindBoxes[line]->sizeHint().height());
        kindBoxes[line]->setGeometry(boxLeft, field.center().y() - (boxHeight - 1) / 2, boxWidth, boxHeight);
        numbers[line]->setGeometry(columnLeft + inset, field.y(), labelWidth, field.height());
    }

    const QRect column(columnLeft, frame.y(), boxLeft + boxWidth + inset - columnLeft, frame.height());
    DecorationLike(*ui->frame, this, column);
    const int grownWidth = column.right() + 1 + rightMargin;
    // the template's divider lies beneath one that runs on under the column, as far from
    // the new edge as it is from the old, so that its end shows no seam
    const QRect divider = ui->divider->geometry();
    const int dividerMargin = width() - (divider.right() + 1);
    QFrame* longDivider = DecorationLike(
        *ui->divider, this, QRect(divider.x(), divider.y(), grownWidth - dividerMargin - divider.x(), divider.height()));
    ui->divider->stackUnder(longDivider);
    setFixedSize(grownWidth, height());
}

void InputDialog::ShowDefaultNameWhereTheComputerPlays(int line)
{
    const bool computer = KindAt(KindBox(line)->currentIndex()).IsComputer();
    NameField(line)->setPlaceholderText(computer ? DefaultComputerName(line) : QString());
}

QString InputDialog::DefaultComputerName(int line)
{
    return QStringLiteral("Computer %1").arg(line + 1);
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
    // after the buttons, so that the template's controls keep the order a player knows
    for (QComboBox* box : kindBoxes)
        next(box);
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
    for (int line = 0; line < NAME_LINES; ++line)
        KindBox(line)->setCurrentIndex(KindIndex((*kinds)[static_cast<std::size_t>(line)]));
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
    for (int line = 0; line < NAME_LINES; ++line) {
        const SeatKind kind = KindAt(KindBox(line)->currentIndex());
        // a computer needs a name like any player
        const QString typed = NameField(line)->text();
        const QString name = kind.IsComputer() && typed.trimmed().isEmpty() ? DefaultComputerName(line) : typed;
        CopyName(buf->name[line], name.toLatin1().constData());
        (*kinds)[static_cast<std::size_t>(line)] = kind;
    }
    StoreSeatKinds(*kinds);
    QDialog::accept();
}
