/*
 * Shows live readings in a maximised black window: a logo and the upper scrolling line on top, a
 * tile area in the middle and the lower scrolling line below. LiveValues keeps each record and
 * calls paintTiles. paintTiles draws into the off-screen canvas_ each tile that changes_.Take
 * reports, or every tile while 'all ratings' is checked, then rebuilds PaintBox1's accessible
 * description. The event filter only copies canvas_ to the screen. ApplySettings reloads ticker
 * texts and speeds, clears canvas_ and resets changes_; show, resize, key and click handlers run
 * it and then paintTiles.
 */
#include "live/NewOnlineWindow.h"

#include "core/AppState.h"
#include "core/Cp1252.h"
#include "live/NewOnlineSettingsDialog.h"
#include "live/PresenceNotifier.h"
#include "live/TickerSettings.h"
#include "live/TickerWidget.h"
#include "live/TilePictures.h"
#include "types/TypeLibrary.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace vamok {

namespace {

constexpr int kTopPanelHeight = 113;
constexpr int kLogoWidth = 257;
constexpr int kStripHeight = 21;
constexpr int kLineHeight = 48;
constexpr int kBottomPanelHeight = 48;
constexpr int kMinPaintWidth = 657;
constexpr const char* kValueColumnSample = "9999,9 ";

// A size of 0 or less from the tile geometry is raised to 1 pixel, so the font stays usable.
QFont BoldArial(int pixels)
{
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

// Without autoFillBackground the black Window colour would not be painted, and the parent's
// background would show through.
void MakeBlack(QWidget* w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// Each scrolling line gets the same 32 px bold font and is pinned to 48 px, the height of the
// bottom panel it fills.
TdpTicker* NewLine(QWidget* parent, const char* name)
{
    auto* line = new TdpTicker(parent);
    line->setObjectName(name);
    line->setFont(BoldArial(32));
    MakeBlack(line);
    line->setFixedHeight(kLineHeight);
    return line;
}

QAction* NewCheckItem(QMenu* menu, const char* name, const char* caption, bool checked)
{
    QAction* item = menu->addAction(FromCp1252(caption));
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

} // namespace

TNewOnline::TNewOnline(TwNewOnlineSettings* settings, QWidget* parent) : QWidget(parent), settings_(settings)
{
    setObjectName("TNewOnline");
    setWindowTitle("NewOnline");
    MakeBlack(this);

    TopPanel = new QWidget(this);
    TopPanel->setObjectName("TopPanel");
    TopPanel->setFixedHeight(kTopPanelHeight);
    MakeBlack(TopPanel);
    Logo = new QLabel(TopPanel);
    Logo->setObjectName("Logo");
    Logo->setFixedSize(kLogoWidth, kTopPanelHeight);
    Logo->setPixmap(QPixmap::fromImage(LogoPicture(kLogoWidth, kTopPanelHeight)));
    TopCenterPanel = new QWidget(TopPanel);
    TopCenterPanel->setObjectName("TopCenterPanel");
    MakeBlack(TopCenterPanel);
    LauftextOben = NewLine(TopCenterPanel, "LauftextOben");
    TypLabel = new QLabel("VAM", TopCenterPanel);
    TypLabel->setObjectName("TypLabel");
    TypLabel->setFont(BoldArial(32));
    TypLabel->setAlignment(Qt::AlignCenter);
    MakeBlack(TypLabel);
    // The centre column is a 21 px empty strip, then the 48 px upper line, then the type name
    // taking the rest: 113 - 21 - 48 = 44 px.
    auto* centre = new QVBoxLayout(TopCenterPanel);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addSpacing(kStripHeight);
    centre->addWidget(LauftextOben);
    centre->addWidget(TypLabel, 1);
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(Logo);
    top->addWidget(TopCenterPanel, 1);

    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setMinimumWidth(kMinPaintWidth);
    PaintBox1->setFont(BoldArial(20));
    // PaintBox1 has no paint code of its own: eventFilter paints it and catches its double clicks.
    // Opaque painting is allowed because the filter fills the whole rect before blitting canvas_.
    PaintBox1->installEventFilter(this);
    PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setFixedHeight(kBottomPanelHeight);
    MakeBlack(BottomPanel);
    LauftextUnten = NewLine(BottomPanel, "LauftextUnten");
    auto* bottom = new QVBoxLayout(BottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(LauftextUnten);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(TopPanel);
    page->addWidget(PaintBox1, 1);
    page->addWidget(BottomPanel);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Einstellungen1 = PopupMenu1->addAction("Einstellungen");
    Einstellungen1->setObjectName("Einstellungen1");
    LaufschriftOben1 = NewCheckItem(PopupMenu1, "LaufschriftOben1", "Laufschrift oben aktiviert", true);
    LaufschriftUnten1 = NewCheckItem(PopupMenu1, "LaufschriftUnten1", "Laufschrift unten aktiviert", true);
    Bewertungsflaeche1 = NewCheckItem(PopupMenu1, "Bewertungsflaeche1", "Bewertungsfl\xE4" "che aktiviert", true);
    AlleBewertungen1 = NewCheckItem(PopupMenu1, "AlleBewertungen1", "Immer alle Bewertungen zeigen", false);
    // exec() blocks until the dialog closes. ApplySettings runs after save or cancel alike, and
    // Stored() then matches what the dialog holds. Without a dialog it reads the store directly.
    connect(Einstellungen1, &QAction::triggered, this, [this] {
        if (settings_)
            settings_->exec();
        ApplySettings();
    });
    connect(LaufschriftOben1, &QAction::toggled, this, [this](bool on) { setLineRuns(LauftextOben, on, true); });
    connect(LaufschriftUnten1, &QAction::toggled, this, [this](bool on) { setLineRuns(LauftextUnten, on, false); });
    // A disabled PaintBox1 makes paintTiles return early, so the tile area keeps its last picture.
    connect(Bewertungsflaeche1, &QAction::toggled, this, [this](bool on) { PaintBox1->setEnabled(on); });
    // Switching it off draws nothing. Switching it on repaints at once, and the checked state
    // makes every tile draw.
    connect(AlleBewertungen1, &QAction::toggled, this, [this](bool on) {
        if (on)
            paintTiles();
    });

    // This hidden list only stores translatable phrases. The translation replaces Lang.Items[i],
    // and describeTiles copies item k into phrase k, so the order here is the order of
    // words.phrases.
    Lang = new QListWidget(this);
    Lang->setObjectName("Lang");
    for (const char* phrase : {"Bewertung: gr\xFCn", "Bewertung: gelb", "Bewertung: rot"})
        Lang->addItem(FromCp1252(phrase));
    Lang->hide();

    marker_ = MarkerPicture(64);
    for (auto& field : record_.Fields)
        field.clear();
    resize(1280, 720);
    setWindowState(Qt::WindowMaximized);
    // Presence notifications reach this window through event(); the destructor unregisters it.
    RegisterPresenceWindow(this);
}

TNewOnline::~TNewOnline()
{
    UnregisterPresenceWindow(this);
}

TileGeometry TNewOnline::Geometry() const
{
    // The logo width is passed so tile rows can start right of the logo column, as the row in
    // paintTile does.
    return ComputeTileGeometry(PaintBox1->height(), PaintBox1->width(), kLogoWidth);
}

const TAPDef* TNewOnline::currentType() const
{
    const TAPListe& types = PCTypes();
    // Index 0 of the type list is never chosen. An index outside 1..size-1 gives null, and the
    // bars and descriptions get no type.
    if (typeIndex_ >= 1 && static_cast<std::size_t>(typeIndex_) < types.size())
        return &types[static_cast<std::size_t>(typeIndex_)];
    return nullptr;
}

void TNewOnline::LiveValues(const TVamokAPDatenStrg& record)
{
    record_ = record;
    paintTiles();
}

bool TNewOnline::event(QEvent* event)
{
    // A lost instrument shows as missing values, never as its last ones.
    if (event->type() == DeviceAbsentNotification) {
        // Each tile's field is set to kNotAvailable and other fields stay default. The record then
        // goes through LiveValues like any reading.
        TVamokAPDatenStrg missing;
        for (const TileSpec& tile : NewOnlineTiles())
            missing[tile.Field] = kNotAvailable;
        LiveValues(missing);
        return true;
    }
    // Presence is consumed without effect; the tiles change only when the next record arrives.
    if (event->type() == DevicePresentNotification)
        return true;
    return QWidget::event(event);
}

void TNewOnline::ApplySettings()
{
    // changes_ is reset in the same step that wipes canvas_ black, so the tracking and the picture
    // start over together.
    changes_.Reset();
    // What the settings window stored (it holds the same once it closed),
    // its presets in the window's language where nothing is stored.
    const TickerSettings s = settings_ ? settings_->Stored() : LoadTickerSettings();
    LauftextOben->setCaption(FromCp1252(s.upperText + "   "));
    LauftextUnten->setCaption(FromCp1252(s.lowerText));
    LauftextOben->setSpeed(s.upperSpeedMs);
    LauftextUnten->setSpeed(s.lowerSpeedMs);
    clearCanvas();
    // With only index 0 in the list, or no valid index, TypLabel keeps its current text, "VAM"
    // until a type has been shown.
    if (PCTypes().size() > 1 && currentType())
        TypLabel->setText(FromCp1252(currentType()->Name));
    if (AlleBewertungen1->isChecked())
        paintTiles();
}

void TNewOnline::clearCanvas()
{
    // The pixmap is reallocated only when PaintBox1's size differs, as after a resize; otherwise
    // the same one is refilled.
    if (canvas_.size() != PaintBox1->size())
        canvas_ = QPixmap(PaintBox1->size());
    canvas_.fill(Qt::black);
    PaintBox1->update();
}

const QImage& TNewOnline::picture(const std::string& name, int size)
{
    // The cache holds pictures of one size only: a new PictureSize drops all entries before the
    // lookup.
    if (size != pictureSize_) {
        pictures_.clear();
        pictureSize_ = size;
    }
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        it = pictures_.emplace(name, TilePicture(name, size)).first;
    return it->second;
}

void TNewOnline::paintTiles()
{
    if (!PaintBox1->isEnabled())
        return;
    // isNull covers a canvas_ never allocated. A size mismatch after a resize also gets a fresh
    // black canvas before drawing.
    if (canvas_.size() != PaintBox1->size() || canvas_.isNull())
        clearCanvas();
    const TileGeometry g = Geometry();
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(BoldArial(g.FontSize));
    p.setBrush(Qt::black);
    const bool all = AlleBewertungen1->isChecked();
    for (int tile = 1; tile <= kTileCount; ++tile) {
        const std::string text = TileValueText(record_[NewOnlineTiles()[static_cast<std::size_t>(tile - 1)].Field]);
        // Take is evaluated first, so it records each tile's text even when 'all ratings' forces
        // the drawing.
        if (changes_.Take(tile, text) || all)
            paintTile(p, g, tile, text);
    }
    PaintBox1->update();
    // The description is rebuilt after every paint and covers tiles that were not redrawn too.
    describeTiles();
}

void TNewOnline::describeTiles()
{
    RatingWords words;
    for (std::size_t k = 0; k < words.phrases.size(); ++k)
        words.phrases[k] = ToCp1252(Lang->item(static_cast<int>(k))->text());
    std::string description;
    for (const TileSpec& tile : NewOnlineTiles()) {
        if (!description.empty())
            description += '\n';
        // Each tile gives one line, joined by LF, with the same type and decimal separator as the
        // bars.
        description += TileDescription(tile, TileValueText(record_[tile.Field]), currentType(), App().DecimalSep, words);
    }
    PaintBox1->setAccessibleDescription(FromCp1252(description));
}

void TNewOnline::paintTile(QPainter& p, const TileGeometry& g, int tile, const std::string& text)
{
    const TileSpec& spec = NewOnlineTiles()[static_cast<std::size_t>(tile - 1)];
    const QRect bar = g.Bar(tile);
    // The whole row right of the logo: a value that became missing leaves
    // no bar of the one before.
    const QRect row = g.Row(tile).adjusted(g.LogoWidth, 0, 0, 0);
    p.fillRect(row, Qt::black);
    p.drawImage(g.Picture(tile), picture(spec.Picture, g.PictureSize));
    // For some texts TileBar yields no bar, and the row then shows only the picture. stripOn_,
    // toggled by double click, is handed to it.
    if (std::optional<ThresholdBar> b = TileBar(spec, text, currentType(), App().DecimalSep, stripOn_)) {
        b->picture = &marker_;
        DrawThresholdBar(p, bar, *b);
    }
    const QFontMetrics metrics(p.font());
    // The sample's width fixes a value column. Each value is right-aligned to end at bar.right() +
    // that width, and the unit starts there, so units line up whatever the value's length.
    // Example: bar.right() 600 and width 70 put every unit at x 670.
    const int sampleWidth = metrics.horizontalAdvance(kValueColumnSample);
    const int end = bar.right() + sampleWidth;
    const QString value = FromCp1252(text + " ");
    // Twelve rounded rows can overshoot the area by a few pixels; the last
    // value still stands inside it.
    const int top = std::min(bar.bottom(), PaintBox1->height() - 1) - metrics.height();
    p.setPen(Qt::white);
    p.drawText(QRect(end - metrics.horizontalAdvance(value), top, metrics.horizontalAdvance(value), metrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, value);
    // When end lies past the area's width, the unit's width is clamped to 0.
    p.drawText(QRect(end, top, std::max(g.Width - end, 0), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               FromCp1252(spec.Unit));
}

bool TNewOnline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1) {
        if (event->type() == QEvent::Paint) {
            QPainter p(PaintBox1);
            p.fillRect(PaintBox1->rect(), Qt::black);
            // canvas_ can be smaller than the widget before paintTiles reallocates it; the black
            // fill covers the rest.
            p.drawPixmap(0, 0, canvas_);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The flag affects every later bar. ApplySettings wipes the canvas, then paintTiles
            // draws with the new setting.
            stripOn_ = !stripOn_;
            ApplySettings();
            paintTiles();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNewOnline::keyPressEvent(QKeyEvent* event)
{
    // last is the highest valid type index. With 4 types it is 3: Right from 3 wraps to 1, and
    // Left from 1 goes to 3. With only index 0, last is 0, both keys give 1, and currentType
    // rejects that.
    const int last = static_cast<int>(PCTypes().size()) - 1;
    switch (event->key()) {
    case Qt::Key_Escape:
        showNormal();
        break;
    case Qt::Key_Right:
        typeIndex_ = typeIndex_ >= last ? 1 : typeIndex_ + 1;
        break;
    case Qt::Key_Left:
        typeIndex_ = typeIndex_ <= 1 ? std::max(last, 1) : typeIndex_ - 1;
        break;
    default:
        break;
    }
    // Every key, unlisted ones included, reapplies settings and repaints, so a new type shows at
    // once.
    ApplySettings();
    paintTiles();
}

void TNewOnline::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    ApplySettings();
    paintTiles();
}

void TNewOnline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplySettings();
    paintTiles();
}

void TNewOnline::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // No border while maximised, a sizeable one otherwise.
    const bool frameless = isMaximized();
    // In Qt, changing window flags hides a visible widget, so show() follows. The change is
    // deferred to the event loop, out of the state-change handling, and skipped when the flag
    // already matches.
    if (frameless != windowFlags().testFlag(Qt::FramelessWindowHint) && isVisible())
        QTimer::singleShot(0, this, [this, frameless] {
            setWindowFlag(Qt::FramelessWindowHint, frameless);
            show();
        });
}

void TNewOnline::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A stored run flag overrides the menu's default. setChecked emits toggled only on a change,
    // which runs setLineRuns and writes the flag back.
    if (const std::optional<bool> runs = LoadTickerRuns(true))
        LaufschriftOben1->setChecked(*runs);
    if (const std::optional<bool> runs = LoadTickerRuns(false))
        LaufschriftUnten1->setChecked(*runs);
    ApplySettings();
    paintTiles();
}

void TNewOnline::contextMenuEvent(QContextMenuEvent* event)
{
    // The checks follow the lines' halted state before the menu opens. A changed check emits
    // toggled and so stores that state.
    LaufschriftOben1->setChecked(!LauftextOben->halted());
    LaufschriftUnten1->setChecked(!LauftextUnten->halted());
    PopupMenu1->popup(event->globalPos());
}

void TNewOnline::setLineRuns(TdpTicker* line, bool runs, bool upper)
{
    // The flag is stored under the upper or lower key, so showEvent restores it on the next show.
    line->setTag(runs ? 0 : 1);
    StoreTickerRuns(upper, runs);
}

} // namespace vamok
