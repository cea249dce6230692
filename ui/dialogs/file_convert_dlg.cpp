#include "ui/dialogs/file_convert_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

TFileConvertDlg::TFileConvertDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileConvertDlg"));
    setWindowTitle(tr("Information"));

    PanelText = new QLabel(this);
    PanelText->setObjectName(QStringLiteral("PanelText"));
    PanelText->setTextFormat(Qt::RichText);
    PanelText->setWordWrap(true);
    PanelText->setMinimumWidth(420);
    const QString text =
        QStringLiteral("<div style=\"font-family: Tahoma;\"><b>%1</b><br>%2<br><br>%3<b>%4</b>%5<b>%6</b>%7</div>")
            .arg(tr("File Conversion").toHtmlEscaped(),
                 tr("This file was created with an earlier version of Fontavel. If you save it, it will be "
                    "automatically converted into  a new file format and you cannot open it again with previous "
                    "versions of Fontavel.")
                     .toHtmlEscaped(),
                 tr("Press ").toHtmlEscaped(), tr("OK").toHtmlEscaped(),
                 tr(" to save the file in the new file format and override  the existing file. Press ").toHtmlEscaped(),
                 tr("Cancel").toHtmlEscaped(),
                 tr(" to enter a new file name and keep the existing file.").toHtmlEscaped());
    PanelText->setText(text);

    CBoxDontShow = new QCheckBox(tr("Do not show this message again"), this);
    CBoxDontShow->setObjectName(QStringLiteral("CBoxDontShow"));
    BtnOK = new QPushButton(tr("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(tr("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Overwriting the old file is never what Enter does by accident.
    BtnOK->setAutoDefault(false);
    BtnOK->setDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CBoxDontShow);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelText);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFileConvertDlg::DontShowAgain() const { return CBoxDontShow->isChecked(); }

} // namespace brv
