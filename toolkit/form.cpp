/*
 * Passes Qt::Window, so a form with a parent still opens separately.
 */
#include "form.h"

#include "toolkit/look.h"

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setFont(look::tahoma(13));
}
