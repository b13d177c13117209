// SPDX-License-Identifier: MIT
#pragma once

#include "design_pictures.h"
#include "game_controller.h"
#include "game_view.h"
#include "picture_folder.h"
#include "pointer_readout.h"
#include "wave_player.h"
#include "window_design.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMediaPlayer;
class QPushButton;
class QTimer;

namespace quillow {

class ClockStrip;
class MusicLoop;
class PicturePane;
class PlayerStrip;

// What the window needs from outside; the program passes in the real ones,
// the tests recording ones.
struct Form1Collaborators {
    PictureFolder folder;
    WavePlayerFactory makeWavePlayer;
    QUrl makerPage;
    // Opens an address in the user's browser; false when none could start.
    std::function<bool(const QUrl&)> openUrl;
    // Tells the player about a failure; the game goes on afterwards.
    std::function<void(QWidget* window, const QString& message)> reportFailure;
    // The window's own pictures; the program decodes them ahead, beside
    // other start-up work.
    DesignPictures designPictures = DesignPictures::decode(design::ClientSize);
};

// The game's one window: two picture panes over a strip of controls. It is
// the game's view: the game state is what its controls show.
class Form1 : public QWidget, public GameView {
    Q_OBJECT
public:
    explicit Form1(Form1Collaborators collaborators);
    ~Form1() override;

    // The music comes later than the window: the media system's start would
    // hold the first frame back. Wires the player strip to it and starts
    // the folder's music; until then the strip shows a stopped player.
    void startMusic(QMediaPlayer& music, MusicLoop& musicLoop);

    static const QString Instructions;

    // GameView over the controls.
    std::string CurrentName() const override;
    void SetCurrentName(std::string_view name) override;
    void SetNextEnabled(bool enabled) override;
    void SetNextCaption(std::string_view caption) override;
    void SetHintCaption(std::string_view caption) override;
    void SetHintEnabled(bool enabled) override;
    void SetLabelText(std::string_view text) override;
    void SetLeftPanePicture(const std::filesystem::path& file) override;
    void SetRightPanePicture(const std::filesystem::path& file) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void routeEvents();
    void startUp();
    void tick();
    void openMakerPage();
    // Runs one game operation; a picture that cannot be shown is reported
    // and the game goes on.
    void play(const std::function<void()>& operation);
    const QImage& shownBackground();

    // Each control also carries the design's name for it as its object name
    // ("Command2" is Next): tests and accessibility tools find it by that.
    PicturePane* leftPane_ = nullptr;
    PicturePane* rightPane_ = nullptr;
    QLineEdit* pointerXBox_ = nullptr;
    QLineEdit* pointerYBox_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* hintButton_ = nullptr;
    QLabel* instructions_ = nullptr;
    ClockStrip* clockStrip_ = nullptr;
    QLineEdit* levelBox_ = nullptr;
    QLineEdit* levelCaption_ = nullptr;
    QPushButton* makersPageButton_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    PlayerStrip* musicStrip_ = nullptr;
    QTimer* clockTimer_ = nullptr;

    Form1Collaborators collaborators_;
    GameController controller_;
    QSize backgroundSize_;
    QImage background_;
};

}  // namespace quillow
