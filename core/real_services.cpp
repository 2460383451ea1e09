/*
 * Real implementations of the platform services: a steady millisecond clock with a short sleep for
 * waits, the local time of day, a counter-based random generator that folds reseeds into its
 * state, plain-text message boxes, the desktop browser, a detached hidden shell run, and a failure
 * path that prints, shows a box and exits. The generator's state advances only by a fixed step and
 * is read only through mix, so reseed and next can come in any order.
 */
#include "core/real_services.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QTime>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace core {

namespace {

// Scrambles a 64-bit value with three xor-shift steps and two multiplications, so nearby inputs
// give unrelated outputs; reseed and next read their state only through it.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A box with one OK button and the application's name as its title. Its text is shown as it
// stands: a message can name a file or hold a stored text.
void showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

std::int64_t SteadyClock::nowMs() {
    using namespace std::chrono;
    // Counts from the steady clock's epoch, not wall time, so differences between two readings
    // stay right when the system clock is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::idle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

double LocalTimeOfDay::secondsSinceMidnight() {
    // Milliseconds divided by 1000.0 keep the fraction: 13:00:00.250 gives 46800.25.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void MixingRandom::reseed(double seed) {
    std::uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(seed));
    // The seed's bit pattern is mixed in, not its rounded value, so seeds that differ only in
    // their fraction still change the state differently.
    std::memcpy(&bits, &seed, sizeof(bits));
    // Xor folds the mixed seed into the running state instead of replacing it.
    state_ ^= mix(bits + 0x632BE59BD9B4E019ull);
}

double MixingRandom::next() {
    // Each call adds the same step to the state and returns the mix of the result.
    state_ += 0x9E3779B97F4A7C15ull;
    // 53 random bits give a uniform double in [0, 1).
    return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
}

QString applicationTitle() {
    return QStringLiteral("背单词");
}

void BoxMessages::inform(const QString& text) {
    showBox(QMessageBox::NoIcon, text);
}

void DesktopBrowser::open(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

bool ShellLauncher::startHidden(const QString& file) {
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({file});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The file is the shell's one argument, with its output and errors discarded; true only says
    // the process started, not how the script ends.
    return process.startDetached();
}

void BoxAndExitFailure::fail(const QString& message) {
    // The message also goes to standard error, so it is kept where no box is seen; the program
    // exits with status 1 once the box is dismissed.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    showBox(QMessageBox::Critical, message);
    std::exit(1);
}

}  // namespace core
