/*
 * Builds the dialog from its form, then converts the form's dialog units to pixels, so setupUi
 * must come first.
 */
#include "ui/AboutDialog.h"

#include "ui/DialogUnits.h"
#include "ui_about.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    PlaceFromDialogUnits(*this, 141, 90);
}

AboutDialog::~AboutDialog() = default;
