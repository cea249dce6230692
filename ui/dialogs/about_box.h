#pragma once
// The About box: a borderless window in front of the others, filled by the
// program's picture, with the product name and the version; a click closes it.
#include <QDialog>

class QLabel;

namespace brv {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    QLabel *ImageAbout = nullptr;
    QLabel *LblProduct = nullptr;
    QLabel *LblVersion = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace brv
