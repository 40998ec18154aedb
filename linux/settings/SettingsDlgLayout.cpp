// The settings dialog's widgets: the Windows dialog's controls with the same texts, grouped and
// ordered as there, laid out by Qt so that every text fits in the desktop's font.
#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "HoraletVersion.h"

#include "linux/settings/ClickLabel.h"
#include "linux/settings/ColorSwatch.h"
#include "linux/settings/NumberEdit.h"
#include "linux/settings/SettingsDlg.h"
#include "linux/text/UiTr.h"

namespace {

// The object name is the key by which Widget finds a control again, together with its type. It
// must match what SettingsControlName gives, because the form's accessors use the found pointer
// without a null check. The pointer comes back in its own type, so a widget can be created and
// named in one expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Plain text keeps Qt from reading a translated string as rich text. The label is created without
// a parent and gets one from the layout it is put into.
QLabel* Label(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

// Wide enough for any accepted value, as the Windows edits are.
CNumberEdit* NumberEdit(const char* name) {
    auto* edit = Named(new CNumberEdit, name);
    // Measured in the edit's own font, so the width follows the desktop's font: with digits 8
    // pixels wide it is 32 + 12 = 44 pixels.
    const int digits = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    edit->setFixedWidth(digits + 12);
    return edit;
}

// A square a little taller than a line of text, so that it fits the rows at any font size: a font
// height of 16 gives a side of 20 pixels.
CColorSwatch* Swatch(const char* name) {
    auto* swatch = Named(new CColorSwatch, name);
    const int side = swatch->fontMetrics().height() + 4;
    swatch->setFixedSize(side, side);
    return swatch;
}

// The minimum height is computed in integers, multiplying before dividing: a font height of 17
// gives 85 / 2 = 42, whereas 5 / 2 taken first would leave only two lines.
QPushButton* Button(const QString& text, const char* name) {
    auto* button = Named(new QPushButton(text), name);
    // The Windows dialog's buttons are large targets: about two and a half lines high.
    button->setMinimumHeight(button->fontMetrics().height() * 5 / 2);
    return button;
}

} // namespace

// Runs once, from the constructor, and leaves the fields empty; OnInitDialog fills them at the
// first show. The order matters: widgets are created without parents, the layouts then bring them
// into the dialog, and only after that can the tab order be set and the swatches be looked up by
// name.
void CSettingsDlg::CreateControls() {
    setWindowTitle(Tr(TextId::SettingsCaption) + QStringLiteral(HORALET_VERSION_TEXT));
    // A caption with a close box and nothing else, as the Windows dialog has.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Display settings: one row per mark and hand under the column heads.
    auto* display = new QGroupBox(Tr(TextId::DisplayGroup));
    // Built on the group box, so whatever is added to the grid becomes the box's child at once.
    // Row 0 holds the column heads; column 0 is left without a head because it holds the row
    // labels.
    auto* grid = new QGridLayout(display);
    const Qt::Alignment centred = Qt::AlignCenter;
    grid->addWidget(Label(Tr(TextId::ColourHeading), centred), 0, 1);
    grid->addWidget(Label(Tr(TextId::WidthHeading), centred), 0, 2);
    grid->addWidget(Label(Tr(TextId::StartHeading), centred), 0, 3);
    grid->addWidget(Label(Tr(TextId::EndHeading), centred), 0, 4);

    // The swatches and edits are kept in local variables because the grid, and for the edits the
    // tab order too, refer to them again below.
    auto* swatchScale = Swatch("IDC_COLOR_SCALE");
    auto* swatchHour = Swatch("IDC_COLOR_HOUR");
    auto* swatchMinute = Swatch("IDC_COLOR_MINUTE");
    auto* swatchSecond = Swatch("IDC_COLOR_SECOND");
    auto* swatchEdge = Swatch("IDC_COLOR_EDGE");
    auto* swatchTransparent = Swatch("IDC_COLOR_TRANSPARENT");
    auto* swatchBackground = Swatch("IDC_COLOR_BACKGROUND");
    auto* editScaleWidth = NumberEdit("IDC_WIDTH_SCALE");
    auto* editScaleStart = NumberEdit("IDC_START_SCALE");
    auto* editScaleEnd = NumberEdit("IDC_END_SCALE");
    auto* editHourWidth = NumberEdit("IDC_WIDTH_HOUR");
    auto* editHourStart = NumberEdit("IDC_START_HOUR");
    auto* editHourEnd = NumberEdit("IDC_END_HOUR");
    auto* editMinuteWidth = NumberEdit("IDC_WIDTH_MINUTE");
    auto* editMinuteStart = NumberEdit("IDC_START_MINUTE");
    auto* editMinuteEnd = NumberEdit("IDC_END_MINUTE");
    auto* editSecondWidth = NumberEdit("IDC_WIDTH_SECOND");
    auto* editSecondStart = NumberEdit("IDC_START_SECOND");
    auto* editSecondEnd = NumberEdit("IDC_END_SECOND");
    auto* editEdge = NumberEdit("IDC_WIDTH_EDGE");
    auto* editTransparency = NumberEdit("IDC_TRANSPARENCY");

    // One table entry per row, so that the four rows share the same column placement: label,
    // swatch, width, start, end in columns 0 to 4.
    struct HandRow {
        TextId label;
        CColorSwatch* swatch;
        QLineEdit* width;
        QLineEdit* start;
        QLineEdit* end;
    };
    const HandRow rows[] = {
        {TextId::ScaleRow, swatchScale, editScaleWidth, editScaleStart, editScaleEnd},
        {TextId::HourRow, swatchHour, editHourWidth, editHourStart, editHourEnd},
        {TextId::MinuteRow, swatchMinute, editMinuteWidth, editMinuteStart, editMinuteEnd},
        {TextId::SecondRow, swatchSecond, editSecondWidth, editSecondStart, editSecondEnd},
    };
    // Starts below the heads and is used on after the loop: four entries take rows 1 to 4 and
    // leave row at 5, from which the lower rows are counted. Another entry in the table therefore
    // moves them all down.
    int row = 1;
    for (const HandRow& hand : rows) {
        grid->addWidget(Label(Tr(hand.label)), row, 0);
        grid->addWidget(hand.swatch, row, 1, centred);
        grid->addWidget(hand.width, row, 2, centred);
        grid->addWidget(hand.start, row, 3, centred);
        grid->addWidget(hand.end, row, 4, centred);
        ++row;
    }

    auto* checkFront = Named(new QCheckBox(Tr(TextId::StayOnTop)), "IDC_FRONT");
    auto* checkNoMove = Named(new QCheckBox(Tr(TextId::LockPosition)), "IDC_NOMOVE");
    auto* checkSecond = Named(new QCheckBox(Tr(TextId::DrawSecondHand)), "IDC_DRAW_SECOND");
    auto* checkNoSize = Named(new QCheckBox(Tr(TextId::LockSize)), "IDC_NOSIZE");
    // The lower rows as on Windows: edge, colour key and background down the left, the
    // translucency under the widths, the four window flags under the positions.
    grid->addWidget(Label(Tr(TextId::EdgeRow)), row, 0);
    // Edge takes row 5, the colour key row 6 and the background row 8. The check boxes span
    // columns 3 and 4, so their longer texts do not widen the start column alone.
    grid->addWidget(swatchEdge, row, 1, centred);
    grid->addWidget(editEdge, row, 2, centred);
    grid->addWidget(checkFront, row, 3, 1, 2);
    grid->addWidget(Label(Tr(TextId::KeyColourRow)), row + 1, 0);
    grid->addWidget(swatchTransparent, row + 1, 1, centred);
    grid->addWidget(checkNoMove, row + 1, 3, 1, 2);
    // The translucency's head stands in row 7 with its edit right below it in row 8, beside the
    // background swatch, so the edit needs no row of its own.
    grid->addWidget(Label(Tr(TextId::TransparencyHeading), centred), row + 2, 2);
    grid->addWidget(checkSecond, row + 2, 3, 1, 2);
    grid->addWidget(Label(Tr(TextId::BackgroundRow)), row + 3, 0);
    grid->addWidget(swatchBackground, row + 3, 1, centred);
    grid->addWidget(editTransparency, row + 3, 2, centred);
    grid->addWidget(checkNoSize, row + 3, 3, 1, 2);
    // The empty row 9 takes the spare height when the right-hand column is the taller one;
    // otherwise the rows above would be spread apart.
    grid->setRowStretch(row + 4, 1);

    // Synchronisation settings.
    auto* sync = new QGroupBox(Tr(TextId::SyncGroup));
    auto* syncLayout = new QVBoxLayout(sync);
    // The labels that belong to a field are named like the controls, so they too can be found by
    // name and not only through these local variables.
    auto* checkSyncEnable = Named(new QCheckBox(Tr(TextId::SyncEnable)), "IDC_SYNC_ENABLE");
    auto* labelSyncServer = Named(Label(Tr(TextId::SyncServer)), "IDC_SYNC_SERVER_LABEL");
    auto* editSyncServer = Named(new QLineEdit, "IDC_SYNC_SERVER");
    // The sample host name is only measured, never shown. This is a minimum, not a fixed width as
    // for the number edits, so the edit can fill a wider group box.
    editSyncServer->setMinimumWidth(
        editSyncServer->fontMetrics().horizontalAdvance(QStringLiteral("ntp.example.ne.jp")) + 12);
    auto* labelSyncTiming = Named(Label(Tr(TextId::SyncTiming)), "IDC_SYNC_TIMING_LABEL");
    auto* checkSyncStartup = Named(new QCheckBox(Tr(TextId::SyncAtStartup)), "IDC_SYNC_STARTUP");
    auto* editSyncHours = NumberEdit("IDC_SYNC_HOURS");
    auto* labelSyncHours = Named(Label(Tr(TextId::SyncEveryHours)), "IDC_SYNC_HOURS_LABEL");
    // Kept in a member because OnInitDialog writes the result line into it when the dialog opens;
    // until then it is empty.
    m_staticSyncResult = Named(Label(QString()), "IDC_SYNC_RESULT");
    // Cut off at its right edge, never wrapped, and never widening the dialog; "&" shown as is.
    m_staticSyncResult->setWordWrap(false);
    m_staticSyncResult->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // With its size hint ignored the label asks for no width, so one is measured here: a date and
    // time of 20 characters with the trailing space, followed by the longer of the success and
    // failure texts.
    const QFontMetrics resultMetrics = m_staticSyncResult->fontMetrics();
    const QString stamp = QStringLiteral("0000/00/00 00:00:00 ");
    m_staticSyncResult->setMinimumWidth(
        std::max(resultMetrics.horizontalAdvance(stamp + Tr(TextId::SyncSucceeded)),
                 resultMetrics.horizontalAdvance(stamp + Tr(TextId::SyncFailed))));

    // Two average characters of the dialog's font: 14 pixels when a character averages 7.
    const int indent = fontMetrics().averageCharWidth() * 2;
    // Builds a line with the indent in front and a stretch behind, which keeps one or two widgets
    // together at the left. The line has no owner until addLayout takes it, so each result must be
    // added to a layout.
    const auto indented = [indent](QWidget* first, QWidget* second = nullptr) {
        auto* line = new QHBoxLayout;
        line->addSpacing(indent);
        line->addWidget(first);
        if (second)
            line->addWidget(second);
        line->addStretch();
        return line;
    };
    syncLayout->addWidget(checkSyncEnable);
    syncLayout->addWidget(labelSyncServer);
    syncLayout->addWidget(editSyncServer);
    syncLayout->addWidget(labelSyncTiming);
    syncLayout->addLayout(indented(checkSyncStartup));
    syncLayout->addLayout(indented(editSyncHours, labelSyncHours));
    syncLayout->addWidget(Label(Tr(TextId::SyncResultHeading)));
    // Not built with the helper above: its trailing stretch would take the spare width, while here
    // the stretch factor of 1 gives that width to the result text.
    auto* resultLine = new QHBoxLayout;
    resultLine->addSpacing(indent);
    resultLine->addWidget(m_staticSyncResult, 1);
    syncLayout->addLayout(resultLine);
    // Keeps the lines together at the top when the group box is taller than they need.
    syncLayout->addStretch();

    // The hand cursor marks the text as clickable. The notice is not in the tab order list below.
    auto* notice = Named(new CClickLabel(Tr(TextId::HomePage)), "IDC_HOMEPAGE");
    notice->setTextFormat(Qt::PlainText);
    notice->setCursor(Qt::PointingHandCursor);

    // Only the group box has a stretch factor, so it takes the extra height and the notice stays
    // at its own height beneath it.
    auto* right = new QVBoxLayout;
    right->addWidget(sync, 1);
    right->addWidget(notice);

    auto* groups = new QHBoxLayout;
    groups->addWidget(display);
    groups->addLayout(right);

    auto* set = Button(Tr(TextId::SetButton), "IDC_SET");
    auto* abort = Button(Tr(TextId::AbortButton), "IDC_ABORT");
    auto* exit = Button(Tr(TextId::ExitButton), "IDC_EXIT");
    auto* apply = Button(Tr(TextId::ApplyButton), "IDC_APPLY");
    // Enter in a field presses this button. When another button has the focus, Enter presses that
    // one, as push buttons in a dialog are auto-default.
    set->setDefault(true);
    auto* buttons = new QGridLayout;
    buttons->addWidget(set, 0, 0);
    buttons->addWidget(abort, 0, 1);
    buttons->addWidget(exit, 1, 0);
    buttons->addWidget(apply, 1, 1);

    // Installing this layout on the dialog and adding the others to it makes every widget placed
    // so far a descendant of the dialog. Until then findChild would not find the swatches, and
    // setTabOrder needs both its widgets in the same window.
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(groups);
    whole->addLayout(buttons);
    // Holds the dialog at its layout's preferred size: the user cannot resize it, and it follows
    // when texts or fonts need more room.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // The Windows dialog's tab order: its template order.
    const QList<QWidget*> tabOrder = {editScaleWidth,
                                      editScaleStart,
                                      editScaleEnd,
                                      editHourWidth,
                                      editHourStart,
                                      editHourEnd,
                                      editMinuteWidth,
                                      editMinuteStart,
                                      editMinuteEnd,
                                      editSecondWidth,
                                      editSecondStart,
                                      editSecondEnd,
                                      editEdge,
                                      editTransparency,
                                      checkFront,
                                      checkNoMove,
                                      checkSecond,
                                      checkNoSize,
                                      checkSyncEnable,
                                      editSyncServer,
                                      checkSyncStartup,
                                      editSyncHours,
                                      set,
                                      abort,
                                      exit,
                                      apply};
    // Each call puts the second widget right after the first, so the pairs must be set from the
    // front: 26 entries make 25 calls, and each builds on the one before.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(set, &QPushButton::clicked, this, &CSettingsDlg::OnSet);
    connect(abort, &QPushButton::clicked, this, &CSettingsDlg::OnAbort);
    connect(exit, &QPushButton::clicked, this, &CSettingsDlg::OnExit);
    // The control is copied into the lambda, as the loop's reference is gone by the time of a
    // click. One handler thus serves all swatches, each passing its own control to PickColor.
    for (const SettingsSwatch& swatch : SettingsSwatches())
        connect(Widget<CColorSwatch>(swatch.control), &CColorSwatch::clicked, this,
                [this, control = swatch.control] { PickColor(control); });
    connect(apply, &QPushButton::clicked, this, &CSettingsDlg::OnApply);
    connect(notice, &CClickLabel::clicked, this, &CSettingsDlg::OnHomePage);
    // Connected to clicked, not toggled: clicked is not emitted when SetChecked changes the box
    // from the program, so OnSyncEnable answers the user alone.
    connect(checkSyncEnable, &QCheckBox::clicked, this, &CSettingsDlg::OnSyncEnable);
}
