#pragma once

#include <QLabel>

// A static text that sizes itself to its caption and has no background of
// its own.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};
