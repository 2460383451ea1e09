/*
 * Implements the voice objects that FakeSpeechEngine hands out. createVoice returns null when the
 * engine is unavailable; otherwise it counts the voice and runs onCreate before making it. Each
 * voice reads the engine's flags and voice list on every call, and appends each successful
 * utterance to spoken.
 */
#include "tests/support/fakes.h"

namespace testing_support {

namespace {

class FakeVoice final : public speech::Voice {
  public:
    explicit FakeVoice(FakeSpeechEngine& engine) : engine_(engine) {}
    QStringList voiceDescriptions() override { return engine_.voices; }
    bool selectVoiceByName(const QString& name) override {
        // The flags are read at call time, so a test can change selectable after the voice exists.
        if (!engine_.selectable || !engine_.voices.contains(name)) {
            return false;
        }
        voice_ = name;
        return true;
    }
    void setRate(int rate) override { rate_ = rate; }
    bool speak(const QString& text) override {
        if (!engine_.playable) {
            return false;
        }
        // Records the voice and rate in effect: the voice stays empty until a selection succeeds,
        // and the rate stays 0 until setRate is called.
        engine_.spoken.push_back({text, voice_, rate_});
        return true;
    }

  private:
    // Each voice holds a reference to its engine, so the engine must outlive every voice it
    // creates.
    FakeSpeechEngine& engine_;
    QString voice_;
    int rate_ = 0;
};

}  // namespace

std::unique_ptr<speech::Voice> FakeSpeechEngine::createVoice() {
    if (!available) {
        return nullptr;
    }
    ++created;
    if (onCreate) {
        onCreate();
    }
    return std::make_unique<FakeVoice>(*this);
}

}  // namespace testing_support
