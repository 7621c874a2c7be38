// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutDialog.h"

#include "ui/dialogs/DialogUnits.h"
#include "ui_about.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // it holds the board's windows only: the help stays usable beside it
    setWindowModality(Qt::WindowModal);
    PlaceFromDialogUnits(*this, 141, 90);
}

AboutDialog::~AboutDialog() = default;
