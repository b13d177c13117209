// SPDX-License-Identifier: MIT
#include "form1.h"

#include "clock_line.h"
#include "clock_strip.h"
#include "face_button.h"
#include "level_table.h"
#include "music_loop.h"
#include "picture_pane.h"
#include "player_strip.h"
#include "text_box.h"
#include "window_design.h"

#include <QDateTime>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace quillow {

// Shown in the instructions label with the plain-text format, so no part of it is read as
// rich-text markup.
const QString Form1::Instructions = QStringLiteral(
    "    找出左右两图存在怎样的不同，并用鼠标点击左图（或右图）相应的位置，如果点击的位置正确则可以再点击按钮“:) "
    "下一幅”玩下一组图片，否则按钮“:) 下一幅”为灰色，不能点击。如果实在看不出有什么差别，可以点击按钮“:( "
    "求解释”获取提示。");

namespace {

// The view interface hands over UTF-8 in string_views that need not end in a null, so the explicit
// size is passed; an empty view gives an empty string.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Goes through UTF-16 rather than the platform's narrow encoding, so non-ASCII file names reach Qt
// unchanged.
QString displayPath(const std::filesystem::path& file)
{
    return QString::fromStdU16String(file.u16string());
}

// The design's fonts, by the names the window asks for; substitutions map
// them onto fonts this system has.
QFont songFont()
{
    QFont font(QStringLiteral("宋体"), 12);
    font.setWeight(QFont::Normal);
    return font;
}

QFont serifFont()
{
    QFont font(QStringLiteral("Times New Roman"), 9);
    font.setWeight(QFont::Normal);
    return font;
}

// Sets both Base, the fill a line edit uses, and Window, the fill of a widget with auto-filled
// background, so one helper serves the text boxes and the label alike; an invalid text colour
// leaves the text roles as they were.
void colour(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette colours = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
        colours.setColor(role, background);
    }
    if (text.isValid()) {
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) colours.setColor(role, text);
    }
    widget->setPalette(colours);
}

// Every box gets the same dark-green fill and light-green text, and vertical centring is always
// added to the horizontal alignment asked for. The TextBox is returned as a QLineEdit so it fits
// the window's QLineEdit fields.
QLineEdit* textBox(QWidget* parent, const QString& text, Qt::Alignment alignment, bool readOnly,
                   const QString& accessibleName)
{
    auto* box = new TextBox(text, parent);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setReadOnly(readOnly);
    box->setAccessibleName(accessibleName);
    colour(box, design::DarkGreen, design::LightGreen);
    return box;
}

}  // namespace

// controller_ is declared after collaborators_, so it is built from the folder and factory already
// moved in, and it takes this window as its view while every control pointer is still null. The
// three steps must run in this order: routeEvents connects the pointers that buildControls sets,
// and startUp sets their first state.
Form1::Form1(Form1Collaborators collaborators)
    : collaborators_(std::move(collaborators)),
      controller_(*this, collaborators_.folder, collaborators_.makeWavePlayer)
{
    buildControls();
    routeEvents();
    startUp();
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    setWindowTitle(design::Title);
    // Taken, not shared: the panes soon show other pictures, and the
    // window should not hold on to these.
    DesignPictures pictures = std::exchange(collaborators_.designPictures, {});
    setWindowIcon(QIcon(QPixmap::fromImage(pictures.icon)));
    setAccessibleName(design::Title);
    // backgroundSize_ keeps the whole picture's size, while background_ may hold only the part
    // decoded so far; shownBackground compares the two.
    backgroundSize_ = pictures.backgroundSize;
    background_ = std::move(pictures.background);
    setMouseTracking(true);

    leftPane_ = new PicturePane(this);
    leftPane_->setPicture(pictures.firstLeft);
    leftPane_->setAccessibleName(tr("Left picture"));
    rightPane_ = new PicturePane(this);
    rightPane_->setPicture(pictures.firstRight);
    rightPane_->setAccessibleName(tr("Right picture, the altered copy"));

    pointerXBox_ = textBox(this, QStringLiteral("X"), Qt::AlignLeft, true, tr("Pointer X"));
    pointerYBox_ = textBox(this, QStringLiteral("Y"), Qt::AlignLeft, true, tr("Pointer Y"));
    // The name and level boxes start on the first level's values, so the window shows that level
    // before the controller changes anything.
    nameBox_ = textBox(this, fromUtf8(FirstLevel().Name), Qt::AlignHCenter, false, tr("Plant name"));
    nameBox_->setFont(songFont());
    // The opening captions come from the controller's own caption constants, so they match what
    // the controller itself sets later.
    nextButton_ = new FaceButton(fromUtf8(GameController::NextCaption), design::LightRed, this);
    hintButton_ = new FaceButton(fromUtf8(GameController::HintCaption), design::LightRed, this);

    instructions_ = new QLabel(Instructions, this);
    instructions_->setTextFormat(Qt::PlainText);
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setAutoFillBackground(true);
    colour(instructions_, design::DarkGreen, design::LightGreen);
    instructions_->setAccessibleName(tr("How to play"));

    clockStrip_ = new ClockStrip(this);
    levelBox_ = textBox(this, fromUtf8(LevelLabel(FirstLevel().Number)), Qt::AlignHCenter, false, tr("Level"));
    levelBox_->setFont(serifFont());
    levelCaption_ = textBox(this, QStringLiteral("当前为："), Qt::AlignHCenter, false, tr("Level caption"));
    levelCaption_->setFont(serifFont());
    makersPageButton_ = new FaceButton(QStringLiteral("作者博客"), design::Grey, this);
    makersPageButton_->setAccessibleDescription(tr("Opens the maker's page in your web browser"));
    restartButton_ = new FaceButton(QStringLiteral("重新玩"), design::LightRed, this);

    musicStrip_ = new PlayerStrip(this);

    // One table gives each control its design name, its place and its position in the tab chain; a
    // control added here gets all three in table order.
    const struct {
        QWidget* control;
        QRect place;
        const char* designName;
    } layout[] = {
        {leftPane_, design::place::LeftPane, "Picture1"},
        {rightPane_, design::place::RightPane, "Picture2"},
        {pointerXBox_, design::place::PointerX, "Text2"},
        {pointerYBox_, design::place::PointerY, "Text3"},
        {nameBox_, design::place::NameBox, "Text4"},
        {nextButton_, design::place::NextButton, "Command2"},
        {hintButton_, design::place::HintButton, "Command1"},
        {instructions_, design::place::Instructions, "Label1"},
        {clockStrip_, design::place::ClockStrip, "Picture3"},
        {levelBox_, design::place::LevelBox, "Text5"},
        {levelCaption_, design::place::LevelCaption, "Text6"},
        {makersPageButton_, design::place::MakersPageButton, "Command4"},
        {restartButton_, design::place::RestartButton, "Command5"},
        {musicStrip_, design::place::MusicStrip, "WindowsMediaPlayer1"},
    };
    for (const auto& [control, place, designName] : layout) {
        control->setObjectName(QString::fromLatin1(designName));
        control->setGeometry(place);
        // Only the panes and the window's own surface move the readout: a
        // drag that starts on a control stays with that control.
        control->setAttribute(Qt::WA_NoMousePropagation);
    }

    // The tab order is the order of the layout; the label takes no focus.
    instructions_->setFocusPolicy(Qt::NoFocus);
    // Tab focus lets the keyboard reach the clock strip in the chain built below, while a click
    // does not move the focus onto it.
    clockStrip_->setFocusPolicy(Qt::TabFocus);
    // Links each control to the one before it, skipping the label: the name box Text4 is followed
    // by Command2 (Next), then Command1 (Hint).
    QWidget* previous = nullptr;
    for (const auto& entry : layout) {
        if (entry.control == instructions_) continue;
        if (previous) setTabOrder(previous, entry.control);
        previous = entry.control;
    }

    // Parented to the window, so it stops and is deleted along with it; each 300 ms timeout runs
    // tick.
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer1"));
    clockTimer_->setInterval(300);
    clockTimer_->start();

    setGeometry(QRect(design::ClientPosition, design::ClientSize));
    leftPane_->setFocus();
}

void Form1::routeEvents()
{
    // Pane presses and the three game buttons all run through play, so a picture that fails to
    // load inside a controller step is reported rather than thrown out of the slot. The inner
    // lambda takes x and y by reference; it is only called within play, while they are still
    // alive.
    connect(leftPane_, &PicturePane::pressed, this,
            [this](float x, float y) { play([&] { controller_.ClickPane(PaneSide::LeftPane, x, y); }); });
    connect(rightPane_, &PicturePane::pressed, this,
            [this](float x, float y) { play([&] { controller_.ClickPane(PaneSide::RightPane, x, y); }); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { play([this] { controller_.PressNext(); }); });
    connect(hintButton_, &QPushButton::clicked, this, [this] { play([this] { controller_.PressHint(); }); });
    connect(restartButton_, &QPushButton::clicked, this, [this] { play([this] { controller_.PressRestart(); }); });
    connect(makersPageButton_, &QPushButton::clicked, this, &Form1::openMakerPage);
    // Both panes share one readout, and each reports twips from its own drawing area's corner, so
    // the same numbers can come from either pane.
    const auto readOut = [this](float x, float y) { showPointer(*pointerXBox_, *pointerYBox_, x, y); };
    connect(leftPane_, &PicturePane::pointerMoved, this, readOut);
    connect(rightPane_, &PicturePane::pointerMoved, this, readOut);
    connect(clockTimer_, &QTimer::timeout, this, &Form1::tick);
}

void Form1::startUp()
{
    // Next stays greyed until the controller calls SetNextEnabled.
    nextButton_->setEnabled(false);
}

void Form1::startMusic(QMediaPlayer& music, MusicLoop& musicLoop)
{
    connectPlayerStrip(*musicStrip_, music, musicLoop);
    // The folder resolves the music file's path, which is turned into a local-file URL for the
    // loop.
    const std::filesystem::path file = collaborators_.folder.PicturePath(MusicFile);
    musicLoop.start(QUrl::fromLocalFile(displayPath(file)));
}

void Form1::tick()
{
    clockStrip_->showLine(clockLine(QDateTime::currentDateTime(), QLocale::system()));
}

void Form1::openMakerPage()
{
    // openUrl returns false when no browser could start; the failure is reported and the window
    // carries on.
    if (!collaborators_.openUrl(collaborators_.makerPage)) {
        collaborators_.reportFailure(
            this, tr("No web browser could be started to show %1.").arg(collaborators_.makerPage.toDisplayString()));
    }
}

void Form1::play(const std::function<void()>& operation)
{
    // Only PictureLoadError is caught here; any other exception leaves play to its caller.
    try {
        operation();
    } catch (const PictureLoadError& error) {
        collaborators_.reportFailure(this, tr("The picture “%1” cannot be shown: %2")
                                               .arg(displayPath(error.File()), QString::fromStdString(error.Reason())));
    }
}

void Form1::paintEvent(QPaintEvent*)
{
    // Unscaled from the corner; beyond it the window's own colour shows.
    QPainter painter(this);
    // The whole window is filled first, so wherever the picture does not reach, the palette's
    // window colour shows instead of stale pixels.
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, shownBackground());
}

const QImage& Form1::shownBackground()
{
    // Decoded only as far as the window shows it: at the opening size the
    // client area crops a third of the picture away. A larger window
    // decodes it again, as far as it then shows.
    const QRect shown = rect().intersected(QRect(QPoint(), backgroundSize_));
    // For example, with a 900×400 picture and a 600×400 window, shown is 600×400, and a background
    // already decoded at that size is kept. If the window grows to 800×500, shown becomes 800×400
    // (clipped to the picture), which the old image does not contain, so it is decoded again.
    // Shrinking never decodes again, because the larger image still contains the smaller area.
    if (!background_.rect().contains(shown)) background_ = DesignPictures::decodeBackground(shown);
    return background_;
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    // Pixels from the window's own corner become twips, so over the window's surface the readout
    // counts from the window's corner, not from a pane's.
    const QPointF at = event->position() * design::TwipsPerPixel;
    showPointer(*pointerXBox_, *pointerYBox_, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

std::string Form1::CurrentName() const
{
    // toStdString gives UTF-8, the same encoding that SetCurrentName decodes, so a name survives
    // the round trip unchanged.
    return nameBox_->text().toStdString();
}

void Form1::SetCurrentName(std::string_view name)
{
    nameBox_->setText(fromUtf8(name));
}

void Form1::SetNextEnabled(bool enabled)
{
    nextButton_->setEnabled(enabled);
}

void Form1::SetNextCaption(std::string_view caption)
{
    nextButton_->setText(fromUtf8(caption));
}

void Form1::SetHintCaption(std::string_view caption)
{
    hintButton_->setText(fromUtf8(caption));
}

void Form1::SetHintEnabled(bool enabled)
{
    hintButton_->setEnabled(enabled);
}

// Writes to the level box, not to the caption box beside it.
void Form1::SetLabelText(std::string_view text)
{
    levelBox_->setText(fromUtf8(text));
}

namespace {

// A failed read gives a null image; the reader's error text and the file travel in the exception
// up to play.
QImage loadPicture(const std::filesystem::path& file)
{
    QImageReader reader(displayPath(file));
    QImage picture = reader.read();
    if (picture.isNull()) throw PictureLoadError(file, reader.errorString().toStdString());
    return picture;
}

}  // namespace

void Form1::SetLeftPanePicture(const std::filesystem::path& file)
{
    // loadPicture throws before setPicture runs, so on failure the pane keeps both its previous
    // picture and its previous description.
    leftPane_->setPicture(loadPicture(file));
    leftPane_->setAccessibleDescription(displayPath(file.filename()));
}

void Form1::SetRightPanePicture(const std::filesystem::path& file)
{
    rightPane_->setPicture(loadPicture(file));
    rightPane_->setAccessibleDescription(displayPath(file.filename()));
}

}  // namespace quillow
