// SPDX-License-Identifier: MIT
#include "clock_strip.h"
#include "form1.h"
#include "level_table.h"
#include "music_loop.h"
#include "picture_pane.h"
#include "player_strip.h"
#include "recording_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace quillow {
namespace {

using testing::RecordingWavePlayers;

// These colours are compared exactly, with ==, against the controls' palettes and the grabbed
// button faces, so they must match the window's values to the last channel.
const QColor darkGreen(0, 64, 0), lightGreen(128, 255, 128), lightRed(255, 128, 128), grey(128, 128, 128);

// The explicit length lets views without a terminating null be converted, and keeps embedded text
// from being cut at the first null.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A picture folder with a plain picture of its own colour for every file the
// tests open; any other file is missing.
class FixtureFolder {
public:
    // Files are added in a fixed order because each added file takes the next brightness step from
    // count_, which keeps neighbouring pictures distinct.
    FixtureFolder()
    {
        QDir(dir_.path()).mkdir(QStringLiteral("photos"));
        for (const char* name : {"紫玉兰", "艾", "白梨", "紫花地丁", "紫苏"}) {
            for (const std::string& file : {LeftPicture(name), RightPicture(name), HintPicture(name)}) add(file);
        }
        add(LeftPicture(EndName));
        add(RightPicture(EndName));
    }

    // The folder is rooted at the temporary directory itself; pictures are read from its photos
    // subfolder, as path builds.
    PictureFolder folder() const { return PictureFolder(dir_.path().toStdString()); }
    QString path(const std::string& file) const { return dir_.path() + "/photos/" + qt(file); }
    QImage picture(const std::string& file) const { return QImage(path(file)); }
    void remove(const std::string& file) { QFile::remove(path(file)); }

private:
    void add(const std::string& file)
    {
        QImage picture(460, 460, QImage::Format_RGB32);
        // Hue comes from the name's hash modulo 360, and value from 100 plus the file's place in
        // order modulo 150. Two files whose hashes fall on the same hue therefore still differ in
        // brightness, so a pane showing the wrong file fails the comparison.
        picture.fill(QColor::fromHsv(static_cast<int>(qHash(qt(file)) % 360), 200, 100 + count_++ % 150));
        picture.save(path(file), "PNG");  // lossless, so the pane's pixels can be compared exactly
    }

    // QTemporaryDir deletes the directory and everything in it when the fixture is destroyed, so
    // no test sees another test's files.
    QTemporaryDir dir_;
    int count_ = 0;
};

// Controls are found the way tests and accessibility tools find them: by
// the design's name for each, which the window gives them as object names.
template <class Control>
Control* designControl(const QWidget& window, const char* name)
{
    // Only direct children of the window are searched, so a control nested inside another widget
    // would not be found under its design name.
    return window.findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

class Form1Test : public ::testing::Test {
protected:
    Form1Test()
    {
        // The form gets test doubles for everything outside it. openUrl records each address and
        // answers with browserStarts. reportFailure collects messages, so tests can assert on both
        // without a browser or a dialog.
        form = std::make_unique<Form1>(Form1Collaborators{
            .folder = photos.folder(),
            .makeWavePlayer = sounds.factory(),
            .makerPage = QUrl(QStringLiteral("https://maker.example/")),
            .openUrl = [this](const QUrl& address) {
                opened.push_back(address);
                return browserStarts;
            },
            .reportFailure = [this](QWidget*, const QString& message) { failures.push_back(message); },
        });
        // The music is started only after the form exists. It uses the music and musicLoop
        // members, which are declared before form and so are already built.
        form->startMusic(music, musicLoop);
    }

    // The lookups happen in SetUp so that a missing control stops the test before its body uses a
    // null pointer.
    void SetUp() override
    {
        findControl(leftPane, "Picture1");
        findControl(rightPane, "Picture2");
        findControl(pointerXBox, "Text2");
        findControl(pointerYBox, "Text3");
        findControl(nameBox, "Text4");
        findControl(nextButton, "Command2");
        findControl(hintButton, "Command1");
        findControl(instructions, "Label1");
        findControl(clockStrip, "Picture3");
        findControl(levelBox, "Text5");
        findControl(levelCaption, "Text6");
        findControl(makersPageButton, "Command4");
        findControl(restartButton, "Command5");
        findControl(musicStrip, "WindowsMediaPlayer1");
        findControl(clockTimer, "Timer1");
    }
    template <class Control>
    void findControl(Control*& control, const char* name)
    {
        control = designControl<Control>(*form, name);
        // The message names both the expected class and the design name, because a control of the
        // wrong class is also returned as null.
        ASSERT_NE(control, nullptr) << "no " << Control::staticMetaObject.className() << " named " << name;
    }

    // Any side other than LeftPane gives the right pane.
    PicturePane* pane(PaneSide side) const { return side == PaneSide::LeftPane ? leftPane : rightPane; }
    // Presses a mouse button at a pixel of a pane's drawing area.
    static void press(PicturePane* target, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        // The 2 is added to step past the pane's 2-px border, turning drawing-area pixels into
        // widget coordinates.
        QTest::mouseClick(target, button, Qt::NoModifier, QPoint(x + 2, y + 2));
    }
    // Presses at the centre of a level's square in the given pane.
    void hit(const char* name, PaneSide side)
    {
        // The level must exist under that name; the result is dereferenced without a check.
        const Level& level = *FindLevel(name);
        const TargetSquare& square = side == PaneSide::LeftPane ? level.LeftSquare : level.RightSquare;
        // Square coordinates are in readout units of 15 per pixel. For a Left of 3000, (3000 +
        // 500) / 15 gives drawing-area pixel 233, which press moves to widget pixel 235.
        press(pane(side), (square.Left + 500) / 15, (square.Top + 500) / 15);
    }
    // Chinese is typed through an input method, which commits whole words.
    void type(const QString& text)
    {
        // The old text is cleared first so that the committed string replaces the name rather than
        // being added to it.
        nameBox->selectAll();
        QTest::keyClick(nameBox, Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(nameBox, &commit);
    }
    bool panesShow(const std::string& left, const std::string& right) const
    {
        // The pane's image is converted to RGB32 because QImage equality also requires matching
        // formats, and the fixture pictures were saved from RGB32.
        return leftPane->picture().convertToFormat(QImage::Format_RGB32) == photos.picture(left)
            && rightPane->picture().convertToFormat(QImage::Format_RGB32) == photos.picture(right);
    }

    // Members are destroyed in reverse order, so form, declared last, goes first, while the
    // folder, sound factory, music and the lists its callbacks write to are all still alive.
    FixtureFolder photos;
    RecordingWavePlayers sounds;
    QMediaPlayer music;
    MusicLoop musicLoop{music};
    std::vector<QUrl> opened;
    // A test sets this to false to make the next openUrl call report that the browser did not
    // start.
    bool browserStarts = true;
    std::vector<QString> failures;
    std::unique_ptr<Form1> form;

    // These pointers are owned by form and are filled in by SetUp; they become invalid once form
    // is destroyed.
    PicturePane* leftPane = nullptr;
    PicturePane* rightPane = nullptr;
    QLineEdit* pointerXBox = nullptr;
    QLineEdit* pointerYBox = nullptr;
    QLineEdit* nameBox = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* hintButton = nullptr;
    QLabel* instructions = nullptr;
    ClockStrip* clockStrip = nullptr;
    QLineEdit* levelBox = nullptr;
    QLineEdit* levelCaption = nullptr;
    QPushButton* makersPageButton = nullptr;
    QPushButton* restartButton = nullptr;
    PlayerStrip* musicStrip = nullptr;
    QTimer* clockTimer = nullptr;
};

// A null content means the text is not compared for that control. Line edits and buttons still
// compare it, as an empty string. The label's text is checked separately after the loop.
TEST_F(Form1Test, EveryControlHasItsPlaceColoursFontAndStartState)
{
    const struct {
        const char* name;
        QRect place;
        QColor background;
        QColor text;
        const char* family;  // empty: the default font
        int points;
        Qt::Alignment alignment;
        const char* content;
        bool enabled;
        bool readOnly;
    } controls[] = {
        {"Picture1", {0, 0, 464, 464}, lightGreen, {}, "", 0, {}, nullptr, true, false},
        {"Picture2", {464, 0, 464, 464}, lightGreen, {}, "", 0, {}, nullptr, true, false},
        {"Text2", {344, 544, 97, 33}, darkGreen, lightGreen, "", 0, Qt::AlignLeft, "X", true, true},
        {"Text3", {440, 544, 97, 33}, darkGreen, lightGreen, "", 0, Qt::AlignLeft, "Y", true, true},
        {"Text4", {344, 464, 193, 33}, darkGreen, lightGreen, "宋体", 12, Qt::AlignHCenter, "紫玉兰", true, false},
        {"Command2", {560, 464, 137, 33}, lightRed, {}, "", 0, {}, ":) 下一幅", false, false},
        {"Command1", {560, 504, 137, 33}, lightRed, {}, "", 0, {}, ":( 求解释", true, false},
        {"Label1", {16, 472, 305, 65}, darkGreen, lightGreen, "", 0, Qt::AlignLeft, nullptr, true, false},
        {"Picture3", {16, 544, 305, 33}, darkGreen, lightGreen, "", 0, {}, "", true, false},
        {"Text5", {440, 504, 97, 33}, darkGreen, lightGreen, "Times New Roman", 9, Qt::AlignHCenter, "第1张", true, false},
        {"Text6", {344, 504, 97, 33}, darkGreen, lightGreen, "Times New Roman", 9, Qt::AlignHCenter, "当前为：", true, false},
        {"Command4", {712, 464, 217, 65}, grey, {}, "", 0, {}, "作者博客", true, false},
        {"Command5", {560, 544, 137, 33}, lightRed, {}, "", 0, {}, "重新玩", true, false},
        {"WindowsMediaPlayer1", {712, 528, 217, 49}, {}, {}, "", 0, {}, nullptr, true, false},
    };
    // Each control is checked by its kind. Line edits check base and text colours, alignment, text
    // and read-only state. Buttons check the button colour and caption. Anything else checks the
    // window colours only if the row gives a valid background, so the media player row checks just
    // place, enabled state and font.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* const control = designControl<QWidget>(*form, c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.place);
        EXPECT_EQ(control->isEnabled(), c.enabled);
        const QPalette& colours = control->palette();
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(colours.color(QPalette::Base), c.background);
            EXPECT_EQ(colours.color(QPalette::Text), c.text);
            // The vertical bits are masked off so that only the horizontal alignment is compared.
            EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.content));
            EXPECT_EQ(box->isReadOnly(), c.readOnly);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(colours.color(QPalette::Button), c.background);
            EXPECT_EQ(button->text(), QString::fromUtf8(c.content));
        } else if (c.background.isValid()) {
            EXPECT_EQ(colours.color(QPalette::Window), c.background);
            if (c.text.isValid()) {
                EXPECT_EQ(colours.color(QPalette::WindowText), c.text);
            }
        }
        // An empty family string selects the default-font branch; every row gives a string, never
        // a null.
        if (*c.family) {
            EXPECT_EQ(control->font().family(), QString::fromUtf8(c.family));
            EXPECT_EQ(control->font().pointSize(), c.points);
            EXPECT_EQ(control->font().weight(), QFont::Normal);
            EXPECT_FALSE(control->font().italic() || control->font().underline() || control->font().strikeOut());
        } else {
            // QApplication::font(widget) is the font the application gives that widget's class, so
            // any font set on the control itself would show up as a difference.
            EXPECT_EQ(control->font(), QApplication::font(control));
        }
    }
    EXPECT_EQ(instructions->text(), Form1::Instructions);
    EXPECT_TRUE(instructions->text().startsWith(QStringLiteral("    找出")));
    EXPECT_TRUE(instructions->wordWrap());
    EXPECT_EQ(instructions->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillow 2.1"));
    EXPECT_EQ(form->geometry(), QRect(71, 97, 930, 578));
    // The clock timer must already be running straight after construction, with no show() needed.
    EXPECT_EQ(clockTimer->interval(), 300);
    EXPECT_TRUE(clockTimer->isActive());
    EXPECT_FALSE(form->windowIcon().isNull());
}

// WCAG's contrast ratio: how well one colour reads on another.
double contrast(const QColor& a, const QColor& b)
{
    // The luminance follows the sRGB linearisation and weights used by the contrast formula. White
    // gives 1 and black 0, so white on black is (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking max over min makes the result independent of argument order and never below 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Form1Test, ButtonFacesShowTheirOwnColourWithACentredCaption)
{
    form->show();
    // The window must be exposed before grabbing; otherwise the style may not have drawn the
    // buttons in their final state.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const struct {
        const char* name;
        QPushButton* button;
        QColor face;
    } buttons[] = {
        {"Next, disabled", nextButton, lightRed},
        {"Hint", hintButton, lightRed},
        {"Restart", restartButton, lightRed},
        {"maker's page", makersPageButton, grey},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // The button's geometry is relative to the form, its direct parent, so grabbing the form
        // over that rectangle captures the button as drawn in place.
        const QImage shown = form->grab(b.button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        int onFace = 0;
        double strongest = 1.0;  // the caption's ink against the face
        QColor ink;
        QRect caption;  // where the ink lies
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // Face pixels are counted over the whole grab, edges included, before the margin
                // skip below.
                if (pixel == b.face) ++onFace;
                // Ink well inside the edge, where only the caption can be.
                if (x < 4 || y < 4 || x >= shown.width() - 4 || y >= shown.height() - 4) continue;
                // The caption rectangle grows to the bounding box of every pixel that stands out
                // from the face by more than 1.5.
                if (contrast(pixel, b.face) > 1.5) caption |= QRect(x, y, 1, 1);
                if (contrast(pixel, b.face) > strongest) {
                    strongest = contrast(pixel, b.face);
                    ink = pixel;
                }
            }
        }
        // More than 60% of the button must show its face colour. For the 137×33 buttons that is
        // over 2712 of 4521 pixels, so a style that paints its own gradient or frame over the face
        // fails.
        EXPECT_GT(onFace, shown.width() * shown.height() * 6 / 10) << "face pixels: " << onFace;
        ASSERT_FALSE(caption.isEmpty());
        // The bounding box's centre must lie within 3 px of the button's centre in each direction.
        EXPECT_NEAR(caption.center().x(), shown.width() / 2, 3);
        EXPECT_NEAR(caption.center().y(), shown.height() / 2, 3);
        if (b.button->isEnabled()) {
            // The darkest ink is the caption's own colour, give or take its
            // smoothed edges.
            EXPECT_LT(contrast(ink, form->palette().color(QPalette::Active, QPalette::ButtonText)), 1.5);
        } else {
            // Greyed, yet still readable on the light red.
            EXPECT_GT(strongest, 2.5);
            // The greyed caption must still contrast less with the face than normal button text
            // would, or it would not look disabled.
            EXPECT_LT(strongest, contrast(form->palette().color(QPalette::ButtonText), b.face));
        }
    }

    // A pressed button shows it: its edge turns from raised to sunken.
    const auto corner = [&] { return form->grab(hintButton->geometry()).toImage().pixelColor(1, 1); };
    const QColor raised = corner();
    QTest::mousePress(hintButton, Qt::LeftButton);
    EXPECT_NE(corner(), raised);
    QTest::mouseRelease(hintButton, Qt::LeftButton);
    EXPECT_EQ(corner(), raised);
}

TEST_F(Form1Test, APaneShowsNoFocusMark)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Styles draw a focus mark only once the keyboard has moved the focus.
    QTest::keyClick(leftPane, Qt::Key_Tab);
    QTest::keyClick(rightPane, Qt::Key_Backtab);
    ASSERT_TRUE(leftPane->hasFocus());
    const QImage focused = leftPane->grab().toImage();
    // The focus is moved away in code, and the left pane's unfocused look is compared with its
    // keyboard-focused look; equal images mean no mark was drawn.
    rightPane->setFocus();
    ASSERT_FALSE(leftPane->hasFocus());
    EXPECT_EQ(leftPane->grab().toImage(), focused);
}

TEST_F(Form1Test, EveryTextShowsWithRealGlyphs)
{
    // findChildren searches all descendants, so nested widgets such as the media strip's button
    // are checked too.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        QString text;
        if (auto* box = qobject_cast<QLineEdit*>(control)) text = box->text();
        if (auto* button = qobject_cast<QPushButton*>(control)) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
        // Widgets that are none of these three kinds, or that show no text, are skipped.
        if (text.isEmpty()) continue;
        // Glyph 0 is the font's missing-glyph box; font fallback must find
        // every character a real glyph.
        QTextLayout layout(text, control->font());
        // A single unbounded line is laid out so that glyphRuns reports the glyphs for the whole
        // text.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u) << text.toStdString();
        }
    }
    // The design's font names reach real faces on this system.
    EXPECT_NE(QFontInfo(nameBox->font()).family(), QFontInfo(QFont(QStringLiteral("no such font"))).family());
}

TEST_F(Form1Test, StartUpShowsTheDesignPicturesWithoutReadingTheFolder)
{
    FixtureFolder emptyPhotos;
    // The whole temporary directory is deleted, so any attempt by the window to read a picture or
    // sound from the folder would fail and be reported.
    QDir(QString::fromStdString(emptyPhotos.folder().Directory().string())).removeRecursively();
    // The collaborators are given by position: the deleted folder, the sound factory, an empty
    // maker page, no openUrl, and the failure collector.
    Form1 window(Form1Collaborators{emptyPhotos.folder(), sounds.factory(), QUrl(), {},
                                    [this](QWidget*, const QString& m) { failures.push_back(m); }});
    const auto* left = designControl<PicturePane>(window, "Picture1");
    const auto* right = designControl<PicturePane>(window, "Picture2");
    const auto* next = designControl<QPushButton>(window, "Command2");
    ASSERT_TRUE(left && right && next);
    EXPECT_EQ(left->picture().size(), QSize(460, 460));
    EXPECT_EQ(right->picture().size(), QSize(460, 460));
    // The two design pictures must differ, and no failure may be reported, which shows they come
    // from the window itself and not from the folder.
    EXPECT_NE(left->picture(), right->picture());
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(next->isEnabled());
}

TEST_F(Form1Test, TheBackgroundShowsUnscaledFromTheCornerAsFarAsTheWindowReaches)
{
    // The picture is converted to RGB32 so that its pixels compare exactly with the grabbed
    // window.
    const QImage background = QImage(QStringLiteral(":/design/background.jpg")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(background.size(), QSize(1040, 780));
    // Beyond the 1040×780 picture the window shows its plain face colour; x 1045 and y 790 in the
    // grown window fall there, and 1039,779 is the picture's last pixel.
    const QColor face = form->palette().color(QPalette::Window);
    // Points no control covers: the strip right of the panes, the gaps of
    // the lower strip, and in a grown window the picture's far corner and
    // what lies beyond it.
    const struct {
        QSize window;
        QPoint at;
        bool onPicture;
    } cases[] = {
        {QSize(930, 578), {929, 10}, true},     {QSize(930, 578), {5, 570}, true},
        {QSize(930, 578), {330, 500}, true},    {QSize(1100, 820), {1000, 700}, true},
        {QSize(1100, 820), {1039, 779}, true},  {QSize(1100, 820), {1045, 700}, false},
        {QSize(1100, 820), {500, 790}, false},  {QSize(600, 500), {5, 470}, true},
    };
    for (const auto& c : cases) {
        // grab renders the form at its new size even though it is never shown in this test.
        form->resize(c.window);
        const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor expected = c.onPicture ? background.pixelColor(c.at) : face;
        EXPECT_EQ(shown.pixelColor(c.at), expected) << c.window.width() << "x" << c.window.height() << " at "
                                                    << c.at.x() << "," << c.at.y();
    }
}

TEST_F(Form1Test, TabOrderFollowsTheDesignFromTheLeftPane)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The left pane must hold the focus as soon as the window is active, before any key is
    // pressed.
    EXPECT_EQ(QApplication::focusWidget(), leftPane);

    std::vector<QWidget*> order;
    // Each Tab is sent to whatever holds the focus at that moment, so the list records the actual
    // chain of eleven steps.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    // Next is disabled at start and the label takes no focus.
    const std::vector<QWidget*> expected = {rightPane,  pointerXBox, pointerYBox,      nameBox,
                                            hintButton, clockStrip,  levelBox,         levelCaption,
                                            makersPageButton, restartButton, musicStrip->playPauseButton()};
    EXPECT_EQ(order, expected);
}

TEST_F(Form1Test, AHitEnablesNextAndPlaysTheChimeAndAMissTakesNextAway)
{
    hit("紫玉兰", PaneSide::LeftPane);
    EXPECT_TRUE(nextButton->isEnabled());
    ASSERT_EQ(sounds.played.size(), 1u);
    // The chime is resolved inside the photos folder, so the recorded path must equal the
    // fixture's path for sound.wav.
    EXPECT_EQ(QString::fromStdString(sounds.played[0]), photos.path("sound.wav"));

    // A right-button press at drawing-area pixel 10,10 is a miss, and a miss disables Next again.
    press(rightPane, 10, 10, Qt::RightButton);
    EXPECT_FALSE(nextButton->isEnabled());
    hit("紫玉兰", PaneSide::RightPane);
    EXPECT_TRUE(nextButton->isEnabled());

    // A press on the dark-green frame is a press on the pane there.
    press(leftPane, 3, 3, Qt::MiddleButton);
    EXPECT_FALSE(nextButton->isEnabled());
}

TEST_F(Form1Test, APressOnAPanesBorderIsNoPressOnThePane)
{
    // Levels whose square reaches over the picture's edge, so that a border
    // pixel taken for the drawing area would count as a hit. Positions are
    // the pane's own pixels: its 2-px border, then the drawing area.
    const struct {
        const char* name;
        PaneSide side;
        QPoint at;
        bool hits;
    } presses[] = {
        {"姜", PaneSide::LeftPane, {0, 102}, false},
        {"姜", PaneSide::LeftPane, {1, 102}, false},
        {"姜", PaneSide::RightPane, {1, 102}, false},
        {"姜", PaneSide::LeftPane, {2, 102}, true},
        {"锦葵", PaneSide::LeftPane, {100, 463}, false},
        {"锦葵", PaneSide::RightPane, {100, 462}, false},
        {"锦葵", PaneSide::LeftPane, {100, 461}, true},
        {"文冠果", PaneSide::RightPane, {462, 300}, false},
        {"文冠果", PaneSide::RightPane, {463, 300}, false},
        {"文冠果", PaneSide::RightPane, {461, 300}, true},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(::testing::Message() << p.name << " at " << p.at.x() << "," << p.at.y());
        // Typing the level's name makes that level the current one, so its square is the one a
        // press is tested against.
        type(QString::fromUtf8(p.name));
        // Next is turned off before each press so that the result shows this press alone.
        form->SetNextEnabled(false);
        const std::size_t chimes = sounds.played.size();
        // These presses use raw widget coordinates, not press(), so they can land on the border
        // itself.
        QTest::mouseClick(pane(p.side), Qt::LeftButton, Qt::NoModifier, p.at);
        EXPECT_EQ(nextButton->isEnabled(), p.hits);
        // The chime count must rise by exactly one on a hit and stay the same otherwise.
        EXPECT_EQ(sounds.played.size(), chimes + (p.hits ? 1 : 0));
    }

    // A miss on the border takes nothing away either: Next stays as it was.
    type(QStringLiteral("紫玉兰"));
    hit("紫玉兰", PaneSide::LeftPane);
    // 463,463 is the pane's bottom-right border pixel.
    QTest::mouseClick(rightPane, Qt::LeftButton, Qt::NoModifier, QPoint(463, 463));
    EXPECT_TRUE(nextButton->isEnabled());
}

TEST_F(Form1Test, NextHintAndRestartChangeThePanesAndTexts)
{
    // A hit is needed first because Next starts disabled.
    hit("紫玉兰", PaneSide::RightPane);
    QTest::mouseClick(nextButton, Qt::LeftButton);
    EXPECT_TRUE(panesShow("艾.jpg", "复件 艾.jpg"));
    EXPECT_EQ(nameBox->text(), QStringLiteral("艾"));
    EXPECT_EQ(levelBox->text(), QStringLiteral("第2张"));
    EXPECT_FALSE(nextButton->isEnabled());

    // The hint replaces only the right pane's picture; the left stays as it was.
    QTest::mouseClick(hintButton, Qt::LeftButton);
    EXPECT_TRUE(panesShow("艾.jpg", "提示 艾.jpg"));

    hit("艾", PaneSide::RightPane);  // still tested against the square with the hint shown
    QTest::mouseClick(restartButton, Qt::LeftButton);
    EXPECT_TRUE(panesShow("紫玉兰.jpg", "复件 紫玉兰.jpg"));
    EXPECT_EQ(nameBox->text(), QStringLiteral("紫玉兰"));
    EXPECT_EQ(levelBox->text(), QStringLiteral("第1张"));
    EXPECT_TRUE(nextButton->isEnabled());  // Restart leaves Next as it was
    EXPECT_TRUE(failures.empty());
}

TEST_F(Form1Test, ATypedNameLeadsToTheEndAndTheEndStateHoldsUntilRestart)
{
    // The typed name jumps straight to the last fixture level, whose Next leads to the end
    // pictures.
    type(QStringLiteral("紫苏"));
    hit("紫苏", PaneSide::LeftPane);
    ASSERT_TRUE(nextButton->isEnabled());
    QTest::mouseClick(nextButton, Qt::LeftButton);

    EXPECT_TRUE(panesShow("END.jpg", "复件 END.jpg"));
    EXPECT_EQ(nameBox->text(), QStringLiteral("END"));
    EXPECT_EQ(nextButton->text(), QStringLiteral("恭喜您，通关了！"));
    EXPECT_FALSE(nextButton->isEnabled());
    EXPECT_EQ(levelBox->text(), QStringLiteral("第1张"));  // the label was never advanced

    // After the end, a press on a pane plays no chime, so the count stays at the one from the hit.
    press(leftPane, 10, 10);
    EXPECT_EQ(sounds.played.size(), 1u);
    // At the end, Hint changes its caption and disables itself instead of showing a hint picture.
    QTest::mouseClick(hintButton, Qt::LeftButton);
    EXPECT_EQ(hintButton->text(), QStringLiteral(":D 不用再受煎熬了。"));
    EXPECT_FALSE(hintButton->isEnabled());

    // Restart puts back both buttons' original captions and states.
    QTest::mouseClick(restartButton, Qt::LeftButton);
    EXPECT_EQ(hintButton->text(), QStringLiteral(":( 求解释"));
    EXPECT_TRUE(hintButton->isEnabled());
    EXPECT_EQ(nextButton->text(), QStringLiteral(":) 下一幅"));
    EXPECT_FALSE(nextButton->isEnabled());
}

TEST_F(Form1Test, APictureThatCannotBeLoadedIsReportedAndTheGameGoesOn)
{
    // The second level's right picture is removed, so moving to that level fails after the left
    // pane has already been written.
    photos.remove("复件 艾.jpg");
    hit("紫玉兰", PaneSide::LeftPane);
    QTest::mouseClick(nextButton, Qt::LeftButton);

    // Exactly one failure is reported, and its message must contain the full path of the missing
    // file.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains(photos.path("复件 艾.jpg"))) << failures[0].toStdString();
    // The left pane was written before the failure; nothing after it was.
    EXPECT_EQ(leftPane->picture().convertToFormat(QImage::Format_RGB32), photos.picture("艾.jpg"));
    EXPECT_EQ(nameBox->text(), QStringLiteral("紫玉兰"));
    // Next stays enabled because the level never advanced.
    EXPECT_TRUE(nextButton->isEnabled());

    QTest::mouseClick(restartButton, Qt::LeftButton);
    EXPECT_TRUE(panesShow("紫玉兰.jpg", "复件 紫玉兰.jpg"));
    // Restart loads the first level's pictures without any new failure.
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(Form1Test, ThePointerReadoutFollowsThePanesAndTheWindowSurface)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const struct {
        QWidget* surface;
        QPoint at;
        const char* x;
        const char* y;
    } moves[] = {
        {rightPane, {2, 2}, "X=0", "Y=0"},
        {rightPane, {102, 12}, "X=1500", "Y=150"},
        {form.get(), {330, 500}, "X=4950", "Y=7500"},
        {leftPane, {461, 461}, "X=6885", "Y=6885"},
        // The 2-px border is no part of the drawing area: the boxes keep
        // what they showed.
        {leftPane, {462, 100}, "X=6885", "Y=6885"},
        {leftPane, {100, 463}, "X=6885", "Y=6885"},
        {rightPane, {0, 1}, "X=6885", "Y=6885"},
        {rightPane, {1, 300}, "X=6885", "Y=6885"},
        {rightPane, {2, 300}, "X=0", "Y=4470"},
    };
    for (const auto& move : moves) {
        // The trace uses each surface's accessible name so a failure says which pane or window the
        // move was over.
        SCOPED_TRACE(::testing::Message() << move.surface->accessibleName().toStdString() << " at " << move.at.x()
                                        << "," << move.at.y());
        QTest::mouseMove(move.surface, move.at);
        EXPECT_EQ(pointerXBox->text(), QString::fromLatin1(move.x));
        EXPECT_EQ(pointerYBox->text(), QString::fromLatin1(move.y));
    }
}

TEST_F(Form1Test, OverTheOtherControlsTheReadoutKeepsItsValuesWithOrWithoutAButtonHeld)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* controls[] = {instructions, clockStrip, pointerXBox,      nameBox,
                           hintButton,   nextButton, makersPageButton, musicStrip};
    for (QWidget* control : controls) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(::testing::Message() << control->metaObject()->className() << " "
                                            << control->accessibleName().toStdString() << (held ? ", held" : ""));
            // Each round first sets a known reading of 1500 and 150 from the right pane, so any
            // change made over the control would show.
            QTest::mouseMove(rightPane, QPoint(102, 12));
            ASSERT_EQ(pointerXBox->text(), QStringLiteral("X=1500"));
            // The point sits a third of the way across and half way down, and the small offsets
            // keep both moves inside even the narrowest control listed.
            const QPoint inside(control->width() / 3, control->height() / 2);
            if (held) QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, inside);
            QTest::mouseMove(control, inside + QPoint(5, 3));
            QTest::mouseMove(control, inside + QPoint(9, 1));
            if (held) QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, inside + QPoint(9, 1));
            EXPECT_EQ(pointerXBox->text(), QStringLiteral("X=1500"));
            EXPECT_EQ(pointerYBox->text(), QStringLiteral("Y=150"));
        }
    }
}

TEST_F(Form1Test, TheMakersPageOpensOnEveryClickAndAFailureIsReported)
{
    QTest::mouseClick(makersPageButton, Qt::LeftButton);
    QTest::mouseClick(makersPageButton, Qt::LeftButton);
    // Every click opens the page again; two clicks must give two identical addresses.
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://maker.example/"), QUrl("https://maker.example/")}));
    EXPECT_TRUE(failures.empty());

    // With the browser failing to start, the click must report a failure that names the address.
    browserStarts = false;
    QTest::mouseClick(makersPageButton, Qt::LeftButton);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("https://maker.example/")));
}

TEST_F(Form1Test, TheClockStripStartsPlainAndShowsTheLineAfterATick)
{
    // The strip starts empty and is filled only when the clock timer first ticks.
    EXPECT_TRUE(clockStrip->line().isEmpty());
    // A loaded machine may run the 300 ms timer late; this only guards a hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clockStrip->line().isEmpty(); }, 5000));
    EXPECT_TRUE(clockStrip->line().startsWith(QStringLiteral("现在是 ")));
    EXPECT_TRUE(clockStrip->line().endsWith(QStringLiteral(" 秒")));
}

TEST_F(Form1Test, ControlsHaveAccessibleNames)
{
    for (QWidget* control : std::initializer_list<QWidget*>{leftPane, rightPane, pointerXBox, pointerYBox, nameBox,
                                                            levelBox, levelCaption, clockStrip, instructions,
                                                            musicStrip}) {
        // The class name is printed because these controls have no design name in the message.
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    }
}

}  // namespace
}  // namespace quillow
