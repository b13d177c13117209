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

const QString Form1::Title = design::Title;
const QString Form1::Instructions = QStringLiteral(
    "    找出左右两图存在怎样的不同，并用鼠标点击左图（或右图）相应的位置，如果点击的位置正确则可以再点击按钮“:) "
    "下一幅”玩下一组图片，否则按钮“:) 下一幅”为灰色，不能点击。如果实在看不出有什么差别，可以点击按钮“:( "
    "求解释”获取提示。");

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
    setWindowTitle(Title);
    // Taken, not shared: the panes soon show other pictures, and the
    // window should not hold on to these.
    DesignPictures pictures = std::exchange(collaborators_.designPictures, {});
    setWindowIcon(QIcon(QPixmap::fromImage(pictures.icon)));
    setAccessibleName(Title);
    backgroundSize_ = pictures.backgroundSize;
    background_ = std::move(pictures.background);
    setMouseTracking(true);

    Picture1 = new PicturePane(this);
    Picture1->setPicture(pictures.firstLeft);
    Picture1->setAccessibleName(tr("Left picture"));
    Picture2 = new PicturePane(this);
    Picture2->setPicture(pictures.firstRight);
    Picture2->setAccessibleName(tr("Right picture, the altered copy"));

    Text2 = textBox(this, QStringLiteral("X"), Qt::AlignLeft, true, tr("Pointer X"));
    Text3 = textBox(this, QStringLiteral("Y"), Qt::AlignLeft, true, tr("Pointer Y"));
    Text4 = textBox(this, fromUtf8(FirstLevel().Name), Qt::AlignHCenter, false, tr("Plant name"));
    Text4->setFont(songFont());
    Command2 = new FaceButton(fromUtf8(GameController::NextCaption), design::LightRed, this);
    Command1 = new FaceButton(fromUtf8(GameController::HintCaption), design::LightRed, this);

    Label1 = new QLabel(Instructions, this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    colour(Label1, design::DarkGreen, design::LightGreen);
    Label1->setAccessibleName(tr("How to play"));

    Picture3 = new ClockStrip(this);
    Text5 = textBox(this, fromUtf8(LevelLabel(FirstLevel().Number)), Qt::AlignHCenter, false, tr("Level"));
    Text5->setFont(serifFont());
    Text6 = textBox(this, QStringLiteral("当前为："), Qt::AlignHCenter, false, tr("Level caption"));
    Text6->setFont(serifFont());
    Command4 = new FaceButton(QStringLiteral("作者博客"), design::Grey, this);
    Command4->setAccessibleDescription(tr("Opens the maker's page in your web browser"));
    Command5 = new FaceButton(QStringLiteral("重新玩"), design::LightRed, this);

    WindowsMediaPlayer1 = new PlayerStrip(this);
    connectPlayerStrip(*WindowsMediaPlayer1, collaborators_.music, collaborators_.musicLoop);

    const struct {
        QWidget* control;
        QRect place;
    } layout[] = {
        {Picture1, design::place::LeftPane},
        {Picture2, design::place::RightPane},
        {Text2, design::place::PointerX},
        {Text3, design::place::PointerY},
        {Text4, design::place::NameBox},
        {Command2, design::place::NextButton},
        {Command1, design::place::HintButton},
        {Label1, design::place::Instructions},
        {Picture3, design::place::ClockStrip},
        {Text5, design::place::LevelBox},
        {Text6, design::place::LevelCaption},
        {Command4, design::place::MakersPageButton},
        {Command5, design::place::RestartButton},
        {WindowsMediaPlayer1, design::place::MusicStrip},
    };
    for (const auto& [control, place] : layout) {
        control->setGeometry(place);
        // Only the panes and the window's own surface move the readout: a
        // drag that starts on a control stays with that control.
        control->setAttribute(Qt::WA_NoMousePropagation);
    }

    // The tab order is the order of the layout; the label takes no focus.
    Label1->setFocusPolicy(Qt::NoFocus);
    Picture3->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = nullptr;
    for (const auto& [control, place] : layout) {
        if (control == Label1) continue;
        if (previous) setTabOrder(previous, control);
        previous = control;
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    Timer1->start();

    setGeometry(QRect(design::ClientPosition, design::ClientSize));
    Picture1->setFocus();
}

void Form1::routeEvents()
{
    connect(Picture1, &PicturePane::pressed, this,
            [this](float x, float y) { play([&] { controller_.ClickPane(PaneSide::LeftPane, x, y); }); });
    connect(Picture2, &PicturePane::pressed, this,
            [this](float x, float y) { play([&] { controller_.ClickPane(PaneSide::RightPane, x, y); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { play([this] { controller_.PressNext(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { play([this] { controller_.PressHint(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { play([this] { controller_.PressRestart(); }); });
    connect(Command4, &QPushButton::clicked, this, &Form1::openMakerPage);
    const auto showPointer = [this](float x, float y) { ShowPointer(*Text2, *Text3, x, y); };
    connect(Picture1, &PicturePane::pointerMoved, this, showPointer);
    connect(Picture2, &PicturePane::pointerMoved, this, showPointer);
    connect(Timer1, &QTimer::timeout, this, &Form1::tick);
}

void Form1::startUp()
{
    Command2->setEnabled(false);
    const std::filesystem::path music = collaborators_.folder.PicturePath(MusicFile);
    collaborators_.musicLoop.Start(QUrl::fromLocalFile(displayPath(music)));
}

void Form1::tick()
{
    Picture3->showLine(ClockLine(QDateTime::currentDateTime(), QLocale::system()));
}

void Form1::openMakerPage()
{
    if (!collaborators_.openUrl(collaborators_.makerPage)) {
        collaborators_.reportFailure(
            this, tr("No web browser could be started to show %1.").arg(collaborators_.makerPage.toDisplayString()));
    }
}

void Form1::play(const std::function<void()>& operation)
{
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
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, shownBackground());
}

const QImage& Form1::shownBackground()
{
    // Decoded only as far as the window shows it: at the opening size the
    // client area crops a third of the picture away. A larger window
    // decodes it again, as far as it then shows.
    const QRect shown = rect().intersected(QRect(QPoint(), backgroundSize_));
    if (!background_.rect().contains(shown)) background_ = DesignPictures::DecodeBackground(shown);
    return background_;
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * design::TwipsPerPixel;
    ShowPointer(*Text2, *Text3, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

std::string Form1::CurrentName() const
{
    return Text4->text().toStdString();
}

void Form1::SetCurrentName(std::string_view name)
{
    Text4->setText(fromUtf8(name));
}

void Form1::SetNextEnabled(bool enabled)
{
    Command2->setEnabled(enabled);
}

void Form1::SetNextCaption(std::string_view caption)
{
    Command2->setText(fromUtf8(caption));
}

void Form1::SetHintCaption(std::string_view caption)
{
    Command1->setText(fromUtf8(caption));
}

void Form1::SetHintEnabled(bool enabled)
{
    Command1->setEnabled(enabled);
}

void Form1::SetLabelText(std::string_view text)
{
    Text5->setText(fromUtf8(text));
}

namespace {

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
    Picture1->setPicture(loadPicture(file));
    Picture1->setAccessibleDescription(displayPath(file.filename()));
}

void Form1::SetRightPanePicture(const std::filesystem::path& file)
{
    Picture2->setPicture(loadPicture(file));
    Picture2->setAccessibleDescription(displayPath(file.filename()));
}

}  // namespace quillow
