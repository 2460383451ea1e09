// The start window: controls and looks, the start-up sequence, the voice check, the logo
// animation and the ways out.
#include "app/start_window.h"

#include "core/numbers.h"
#include "core/real_services.h"
#include "core/shown_text.h"
#include "core/site.h"
#include "net/http_fetch.h"
#include "net/update_check.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "speech/speech.h"
#include "words/word_store.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace keys = settings::keys;

namespace {

// Run at most once per user: the marker checkBatprocess is written as "OK" only after the launcher
// has started this file, so each load repeats the attempt until one start succeeds.
constexpr char kBatchFile[] = "error.bat";
constexpr char kDefaultWordNumber[] = "15374";
constexpr char kUpgradeMarker[] = "5.4";
constexpr char kVersionCaption[] = "V5.4";
// Compared strictly against the online load count, which is already raised by then: the first
// online load writes "1" and counts it to 2, so the n-th online load holds n + 1, and the notice
// first comes on the tenth (11 > 10).
constexpr double kSiblingNoticeAbove = 10;

// Shown by Label2 when the voice check finds the voice switch not "true"; a click on it opens the
// site.
const QString kVoiceOffer = QStringLiteral(
    "软件检测到您的电脑未安装所需的语音文件，为了保证学习效果，请点击此处下载语音文件。");
// The site's host is appended to this caption in Label3, the label shown instead of Label2 when
// the voice is there.
const QString kSiteLink = QStringLiteral("点此进入软件官网，下载更多英语学习软件：");
const QString kSiblingNotice =
    QStringLiteral("您的电脑未安装Quillmoor英语学习软件，为了更好地学习英语，请现在就下载安装！");
const QString kUpdateNotice = QStringLiteral("软件已升级，请下载安装最新版本！");

// The button looks of ImageList2, by number.
constexpr int kExitDark = 1;
// These numbers are positions in ImageList2, counted from 1 in the order the looks table in
// loadArtwork adds them; reordering that table changes which picture each button shows.
constexpr int kDictionaryLight = 2;
constexpr int kDictionaryDark = 3;
constexpr int kStartLight = 4;
constexpr int kExitLight = 5;
constexpr int kStartDark = 6;

constexpr int kLogoFrames = 6;

// Only the text keeps a colour; with no filled background the background picture in Image1 shows
// through around the letters.
void transparentLabel(QLabel* label, const QColor& text) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
}

}  // namespace

// The load is not run here but on the first setVisible(true), so the constructor only builds the
// widgets, gives them pictures and wires them; the artwork needs the widgets, so the order is
// fixed.
Form1::Form1(const core::WindowServices& services, QWidget* parent)
    : QWidget(parent), mServices(services) {
    // The artwork lives in this static library; its resources must be registered by hand.
    Q_INIT_RESOURCE(start);
    buildControls();
    loadArtwork();
    connectHandlers();
}

Form1::~Form1() = default;

// ---- Controls and looks --------------------------------------------------------------------

void Form1::buildControls() {
    // The size matches the background picture's render size and Image1's geometry, so the picture
    // fills the window exactly.
    setFixedSize(800, 600);
    setWindowTitle(core::applicationTitle());

    // Made first, the background lies beneath every later child, which Qt stacks above earlier
    // siblings.
    Image1 = new ui::Picture(this);
    Image1->setGeometry(0, 0, 800, 600);
    Image2 = new ui::Picture(this);
    Image2->setGeometry(24, 24, 93, 73);

    Image3 = new ui::Picture(this);
    Image3->setGeometry(136, 400, 60, 22);
    Image5 = new ui::Picture(this);
    Image5->setGeometry(288, 400, 108, 23);
    Image4 = new ui::Picture(this);
    Image4->setGeometry(464, 400, 108, 23);

    Label1 = core::plainLabel(QString::fromLatin1(kVersionCaption), this);
    Label1->setGeometry(632, 400, 121, 33);
    Label1->setFont(ui::windowFont(QStringLiteral("宋体"), 26.25, true));
    transparentLabel(Label1, ui::rgb(255, 255, 0));

    Label2 = core::plainLabel(kVoiceOffer, this);
    Label2->setGeometry(360, 32, 425, 57);
    Label2->setFont(ui::windowFont(QStringLiteral("宋体"), 14.25, true));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    transparentLabel(Label2, ui::rgb(255, 255, 0));

    Label3 = core::plainLabel(kSiteLink + core::site::siteHost(), this);
    Label3->setGeometry(376, 40, 401, 49);
    Label3->setFont(ui::windowFont(QStringLiteral("宋体"), 12, true));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    transparentLabel(Label3, ui::rgb(0, 255, 255));

    // Drives the logo animation; started by the load and stopped by unload, so a window that never
    // loads never animates.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerIntervalMs);
}

void Form1::loadArtwork() {
    // The background picture is drawn for 792 x 592 and stretched to the window.
    Image1->setPicture(ui::renderSvg(QStringLiteral(":/start/background.svg"), 800, 600));
    // Frame n is added n-th under "logo n", so the timer's index names the frame's file directly.
    for (int frame = 1; frame <= kLogoFrames; ++frame) {
        ImageList1.add(QStringLiteral("logo %1").arg(frame),
                       ui::renderSvg(QStringLiteral(":/start/logo_%1.svg").arg(frame), 93, 73));
    }
    struct Look {
        const char* name;
        const char* file;
        int width;
        int height;
    };
    // Start pictures are 60 x 22 like Image3; exit and dictionary pictures are 108 x 23 like
    // Image4 and Image5.
    constexpr Look looks[] = {
        {"exit dark", ":/start/exit_dark.svg", 108, 23},
        {"dictionary light", ":/start/dictionary_light.svg", 108, 23},
        {"dictionary dark", ":/start/dictionary_dark.svg", 108, 23},
        {"start light", ":/start/start_light.svg", 60, 22},
        {"exit light", ":/start/exit_light.svg", 108, 23},
        {"start dark", ":/start/start_dark.svg", 60, 22},
    };
    for (const Look& look : looks) {
        ImageList2.add(QString::fromLatin1(look.name),
                       ui::renderSvg(QString::fromLatin1(look.file), look.width, look.height));
    }
    // All three buttons begin light; hovering one turns it dark, and moving over the background
    // turns all three light again.
    ImageList2.showOn(*Image3, kStartLight);
    ImageList2.showOn(*Image4, kExitLight);
    ImageList2.showOn(*Image5, kDictionaryLight);

    // One pointer icon for the start and exit buttons and both link labels; its tip is the
    // hot spot.
    const QCursor pointer(ui::renderSvg(QStringLiteral(":/start/pointer.svg"), 32, 32), 6, 1);
    for (QWidget* w : {static_cast<QWidget*>(Image3), static_cast<QWidget*>(Image4),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)}) {
        w->setCursor(pointer);
    }
}

// Labels have no click signal, so their clicks come through this window's eventFilter.
void Form1::connectHandlers() {
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Image3, &ui::Picture::clicked, this, &Form1::Image3_Click);
    connect(Image5, &ui::Picture::clicked, this, &Form1::Image5_Click);
    connect(Image4, &ui::Picture::clicked, this, &Form1::Image4_Click);
    connect(Image1, &ui::Picture::mouseMoved, this, &Form1::Image1_MouseMove);
    connect(Image3, &ui::Picture::mouseMoved, this, &Form1::Image3_MouseMove);
    connect(Image4, &ui::Picture::mouseMoved, this, &Form1::Image4_MouseMove);
    connect(Image5, &ui::Picture::mouseMoved, this, &Form1::Image5_MouseMove);
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);
}

// When the load unloads the window (a newer version found), the base setVisible is never reached,
// so the window is never shown.
void Form1::setVisible(bool visible) {
    // The load comes before the window is first drawn, and its message boxes before it.
    if (visible && !mLoaded) {
        Form_Load();
        if (mUnloaded) {
            return;
        }
    }
    QWidget::setVisible(visible);
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a top-level window is centred, on the primary screen's area left free of panels.
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !parentWidget()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The queued call runs after the show has finished; the flags stop a second activation when
    // the window is shown again before the first has run, and skip it once the window has been
    // unloaded.
    if (!mActivated) {
        // Activation follows once the window is on screen.
        QTimer::singleShot(0, this, [this] {
            if (!mActivated && !mUnloaded) {
                Form_Activate();
            }
        });
    }
}

// A left release counts as a click only inside the label, so a press dragged off the label does
// nothing; the event always goes on to the base filter.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label &&
            label->rect().contains(mouse->position().toPoint())) {
            if (watched == Label2) {
                Label2_Click();
            } else if (watched == Label3) {
                Label3_Click();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Image3_MouseMove() {
    ImageList2.showOn(*Image3, kStartDark);
}

void Form1::Image4_MouseMove() {
    ImageList2.showOn(*Image4, kExitDark);
}

void Form1::Image5_MouseMove() {
    ImageList2.showOn(*Image5, kDictionaryDark);
}

void Form1::Image1_MouseMove() {
    ImageList2.showOn(*Image3, kStartLight);
    ImageList2.showOn(*Image4, kExitLight);
    ImageList2.showOn(*Image5, kDictionaryLight);
}

// ---- Load -------------------------------------------------------------------------------------

void Form1::Form_Load() {
    // Set before the body, so a load that fails part way is not tried again on a later show.
    mLoaded = true;
    guarded([this] { loadBody(); });
}

// The labels stay hidden until the activation chooses one of them.
void Form1::loadBody() {
    Timer1->start();
    runBatchStepOnce();
    Label2->hide();
    Label3->hide();
    mFrameIndex = 1;
    if (!echoSucceeded()) {
        return;  // offline: nothing is written, counted or fetched
    }
    writeOnlineDefaults();
    runUpgradeStep();
    // Written on every online load and only after runUpgradeStep, which acts only while this
    // marker is empty; in the other order the upgrade step could never run.
    mServices.store.write(keys::checkWordadded, QString::fromLatin1(kUpgradeMarker));
    countOnlineLoad();
    showSiblingNotice();
    // Reached during setVisible, so after unloading here the window stays unshown.
    if (noticeOfNewerVersion()) {
        openSite();
        unload();
    }
}

void Form1::runBatchStepOnce() {
    settings::Store& store = mServices.store;
    if (!store.read(keys::checkBatprocess).isEmpty()) {
        return;
    }
    const std::filesystem::path batch = mServices.paths.file(kBatchFile);
    std::error_code error;
    // A missing or unstartable batch file must not stop the program: the marker stays
    // unwritten, so the next load tries again.
    if (!std::filesystem::is_regular_file(batch, error) ||
        !mServices.launcher.startHidden(core::pathText(batch))) {
        std::fprintf(stderr, "first-start step: %s could not be started\n", batch.c_str());
        return;
    }
    store.write(keys::checkBatprocess, QStringLiteral("OK"));
}

// Without a probe the reply is marked as a general failure, and the load counts as offline.
bool Form1::echoSucceeded() {
    if (mServices.echo == nullptr) {
        mEchoReply.Status = net::ip_status::kGeneralFailure;
        return false;
    }
    net::Module1::PingHost(*mServices.echo, core::site::echoAddress(), mEchoReply);
    // Online when the status text reads as the number 0, that is when the status is 0.
    return core::leadingNumber(net::Module1::PingStatusText(mEchoReply.Status)) == 0;
}

// Fills only empty keys and never overwrites a value the user already has.
void Form1::writeOnlineDefaults() {
    settings::Store& store = mServices.store;
    if (store.read(keys::checkQuillmoor).isEmpty()) {
        store.write(keys::checkQuillmoor, QStringLiteral("1"));
    }
    if (store.read(keys::checkWordNumber).isEmpty()) {
        store.write(keys::checkWordNumber, QString::fromLatin1(kDefaultWordNumber));
    }
}

// Acts only when an autoDelete value exists and the marker is still empty; the marker is written
// before the removal, so a failing removal still leaves it written, together with both delete
// keys.
void Form1::runUpgradeStep() {
    // Throws away a weeding plan begun while the upgrade marker was still missing.
    settings::Store& store = mServices.store;
    if (store.read(keys::autoDelete).isEmpty() || !store.read(keys::checkWordadded).isEmpty()) {
        return;
    }
    store.write(keys::checkWordadded, QString::fromLatin1(kUpgradeMarker));
    const std::filesystem::path copy = mServices.paths.file(words::kWeedingFile);
    std::error_code error;
    // A weeding copy that is not there is already gone; any other failure is one.
    std::filesystem::remove(copy, error);
    if (error) {
        throw core::Error(QStringLiteral("The weeding copy %1 could not be deleted: %2")
                              .arg(core::pathText(copy), QString::fromStdString(error.message())));
    }
    store.remove(keys::autoDelete);
    store.remove(keys::modeDelete);
}

// Example: a stored count of "3" becomes 4.
void Form1::countOnlineLoad() {
    // Read with the leading-number parse: a damaged count must not stop every online start.
    settings::Store& store = mServices.store;
    store.writeNumber(keys::checkQuillmoor, store.number(keys::checkQuillmoor) + 1);
}

// Once the count is high enough, every online load shows the notice and opens the site until
// siblingProgram holds a value.
void Form1::showSiblingNotice() {
    settings::Store& store = mServices.store;
    if (store.number(keys::checkQuillmoor) > kSiblingNoticeAbove &&
        store.read(keys::siblingProgram).isEmpty()) {
        mServices.messages.inform(kSiblingNotice);
        openSite();
    }
}

// A null fetcher gives no notice, the same as a failed fetch.
bool Form1::noticeOfNewerVersion() {
    if (mServices.http == nullptr) {
        return false;
    }
    // A fetch that fails raises no notice; the load goes on as if nothing newer were out.
    const std::optional<QByteArray> document = mServices.http->get(core::site::updateAddress());
    if (!document || !net::newerVersionPublished(*document, kProgramVersion)) {
        return false;
    }
    mServices.messages.inform(kUpdateNotice);
    return true;
}

// ---- Activation: the voice check ----------------------------------------------------------------

void Form1::Form_Activate() {
    mActivated = true;
    guarded([this] { activateBody(); });
}

// Painted now, before the voice query, so the window is drawn while that runs.
void Form1::activateBody() {
    repaint();
    settings::Store& store = mServices.store;
    speech::Speaker speaker(store, mServices.speech, {});
    // No speech support at all finds no voice.
    if (speaker.preferredVoiceInstalled()) {
        store.write(keys::voiceSwitch, QStringLiteral("true"));
    }
    // Exactly one of the two labels ends up shown.
    if (store.read(keys::voiceSwitch) != QLatin1String("true")) {
        Label2->show();
        Label3->hide();
    } else {
        Label2->hide();
        Label3->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

// ---- Logo animation ----------------------------------------------------------------------------

void Form1::Timer1_Timer() {
    guarded([this] {
        // Frame 6 is never shown: the index wraps to 1 when it reaches it. A tick before the
        // load has set the index starts at frame 1 too.
        if (mFrameIndex == kLogoFrames || mFrameIndex < 1) {
            mFrameIndex = 1;
        }
        // With the wrap above, the index runs 1, 2, 3, 4, 5 and then 1 again.
        ImageList1.showOn(*Image2, mFrameIndex);
        ++mFrameIndex;
    });
}

// ---- Ways out and links -----------------------------------------------------------------------

void Form1::Image3_Click() {
    // The next window is made before this one unloads, so the navigator's count of open windows
    // does not fall to zero and end the program in between.
    guarded([this] {
        mServices.navigator.show(core::WindowKind::Settings);
        unload();
    });
}

void Form1::Image5_Click() {
    guarded([this] {
        mServices.navigator.show(core::WindowKind::Dictionary);
        unload();
    });
}

void Form1::Image4_Click() {
    guarded([this] {
        // The navigator's quit runs its end step only on its first call.
        unload();
        mServices.navigator.quit();
    });
}

void Form1::Label2_Click() {
    guarded([this] { openSite(); });
}

void Form1::Label3_Click() {
    guarded([this] { openSite(); });
}

// Shared by both label clicks and by the sibling and update notices of the load.
void Form1::openSite() {
    mServices.browser.open(core::site::siteAddress());
}

// The flag is set first so that setVisible and the queued activation both see it; stopping the
// timer ends the logo ticks.
void Form1::unload() {
    mUnloaded = true;
    Timer1->stop();
    mServices.navigator.unload(*this);
}

// Every handler body here goes through core::runHandler with the window's services and this
// window, and returns what that returns.
bool Form1::guarded(const std::function<void()>& body) {
    return core::runHandler(mServices, *this, body);
}
