// Laid out as the Windows box: icon on the left, two lines of text, OK at the top right.
#include "linux/clock/AboutBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "HoraletVersion.h"
#include "linux/clock/ProgramIcon.h"
#include "linux/text/UiTr.h"

// Asks for a caption with a close box only and no resizing, as a modal frame has; some window
// managers add their own buttons all the same.
CAboutBox::CAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Tr(TextId::AboutCaption));
    setWindowIcon(ProgramIcon());

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(Tr(TextId::AboutVersion), this);
    version->setTextFormat(Qt::PlainText);
    auto* copyright = new QLabel(Tr(TextId::Copyright), this);
    copyright->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(Tr(TextId::Ok), this);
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
