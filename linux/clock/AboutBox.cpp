// Laid out as the Windows box: icon on the left, two lines of text, OK at the top right.
#include "linux/clock/AboutBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "HoraletVersion.h"
#include "linux/clock/ProgramIcon.h"

// Asks for a caption with a close box only and no resizing, as a modal frame has; some window
// managers add their own buttons all the same.
CAboutBox::CAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("horaletのﾊﾞｰｼﾞｮﾝ情報"));
    setWindowIcon(ProgramIcon());

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("horalet Version " HORALET_VERSION_TEXT), this);
    version->setTextFormat(Qt::PlainText);
    auto* copyright = new QLabel(QStringLiteral("Copyright (C) KESTRELWARE"), this);
    copyright->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignCenter);
    layout->addWidget(version, 0, 1);
    layout->addWidget(copyright, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
