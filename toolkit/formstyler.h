#pragma once

#include <QObject>

class QWidget;

// Gives every push button, the pager and its tabs on a form one look, by a
// style sheet set on the form, and every control on it the fixed light
// colours of look::palette(). The panels and pages paint the same gradient
// themselves. It styles the controls that exist when it is made.
class TAdvFormStyler : public QObject
{
    Q_OBJECT

public:
    enum class TStyle { tsWindows7 };

    explicit TAdvFormStyler(QWidget* form);

    void SetStyle(TStyle style);
    TStyle Style() const { return style; }

private:
    QWidget* form;
    TStyle style = TStyle::tsWindows7;
};
