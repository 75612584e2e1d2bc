#pragma once

#include <QString>
#include <QWidget>

// A gradient panel. With a caption it draws it at its top left, in a larger
// font and underlined by a line in the border colour.
class TAdvSmoothPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TAdvSmoothPanel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption;
};
