/*
 * Asks a question with an accept and a reject button. The yes button is remembered because the
 * answer is read from the button that was clicked and not from the dialog's result code.
 */
#include "app/dialogs/confirm_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "app/logger.h"

ConfirmDialog::ConfirmDialog(QWidget* parent, const std::string& yesText, const std::string& noText)
    : QMessageBox(parent), yesButton_(addButton(yesText.empty() ? "Yes" : yesText.c_str(), AcceptRole)) {
  logError(velantor::log_category_app, "ConfirmDialog parent", parent);
  setWindowTitle("Please confirm");
  addButton(noText.empty() ? "No" : noText.c_str(), RejectRole);
}

bool ConfirmDialog::isConfirmed() const { return clickedButton() == yesButton_; }

void ConfirmDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) reject();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) accept();
}
