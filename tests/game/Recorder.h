#pragma once
// A front end that writes down what the game asks of the window, and a random source that deals
// what a test scripts. Together they let a test see the exact order of a command's steps.
#include "core/game/Frontend.h"
#include "core/game/GameModel.h"
#include "core/game/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace parzella::test {

class Recorder : public GameFrontend {
public:
    // One short line per call, in order: "cue 6", "drawPlace 3,4", "dlg NextLevel", "highscore 15,1"...
    std::vector<std::string> log;
    // Answers of the yes/no questions (GiveUpDlg, EndGameDlg), taken in order.
    std::deque<int> answers;

    // The model the snapshots copy.
    void watch(const GameModel& model) { model_ = &model; }

    // Keep a copy of the model each time a call is logged whose line is `call` or starts with `call `
    // (so "cue" matches every cue and "cue 4" only the placing cue).
    void snapshotAt(const std::string& call) { snapshots_[call]; }
    const std::vector<GameModel>& snapshots(const std::string& call) const {
        static const std::vector<GameModel> none;
        const auto it = snapshots_.find(call);
        if (it == snapshots_.end()) {
            ADD_FAILURE() << "no snapshots were asked for at \"" << call << "\"";
            return none;
        }
        return it->second;
    }
    // Run an action each time such a call is logged, after the copy is taken.
    void onCall(const std::string& call, std::function<void()> action) {
        actions_.emplace_back(call, std::move(action));
    }

    void PlayCue(int cue) override { record("cue " + std::to_string(cue)); }
    void drawPlace(int c, int r) override {
        record("drawPlace " + std::to_string(c) + "," + std::to_string(r));
    }
    void drawDiscard() override { record("drawDiscard"); }
    void drawReveal() override { record("drawReveal"); }
    void drawSweep() override { record("drawSweep"); }
    void boxPaint() override { record("boxPaint"); }
    void PaintPreview() override { record("PaintPreview"); }
    void PaintTimeBar() override { record("PaintTimeBar"); }
    void ShowScore() override { record("ShowScore"); }
    void repaintWindow() override { record("repaintWindow"); }
    void repaintGameButtons() override { record("repaintGameButtons"); }
    void setPauseTextVisible(bool visible) override { record(visible ? "pauseText on" : "pauseText off"); }
    void hideBoardOutline() override { record("hideOutline"); }
    void setTimer(bool on) override { record(on ? "timer on" : "timer off"); }
    int showGiveUpDlg() override {
        record("dlg GiveUp");
        return answer();
    }
    int showEndGameDlg() override {
        record("dlg EndGame");
        return answer();
    }
    void showNextLevelDlg() override { record("dlg NextLevel"); }
    void showGameOverDlg() override { record("dlg GameOver"); }
    void showFreewareDlg() override { record("dlg Freeware"); }
    void highscoreShowModal(int score, int mode) override {
        record("highscore " + std::to_string(score) + "," + std::to_string(mode));
    }

private:
    static bool matches(const std::string& line, const std::string& call) {
        return line == call || (line.size() > call.size() && line.compare(0, call.size(), call) == 0 &&
                                line[call.size()] == ' ');
    }

    void record(std::string line) {
        log.push_back(line);
        for (auto& [call, copies] : snapshots_)
            if (matches(line, call)) {
                if (model_ == nullptr)
                    ADD_FAILURE() << "snapshot at \"" << line << "\" without a watched model";
                else
                    copies.push_back(*model_);
            }
        for (auto& [call, action] : actions_)
            if (matches(line, call)) action();
    }

    int answer() {
        if (answers.empty()) {
            ADD_FAILURE() << "a question was asked that the test did not script: " << log.back();
            return mrCancel;
        }
        const int result = answers.front();
        answers.pop_front();
        return result;
    }

    const GameModel* model_ = nullptr;
    std::map<std::string, std::vector<GameModel>> snapshots_;
    std::vector<std::pair<std::string, std::function<void()>>> actions_;
};

// Returns the queued values in order and notes every n it is asked for, so a test sees the range
// a deal drew from. With nothing queued it returns 0 (catalogue entry 1).
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> values;
    std::vector<int> asked;

    // Make the next deal give catalogue entry `entry`.
    void deal(int entry) { values.push_back(entry - 1); }

    int below(int n) override {
        asked.push_back(n);
        int value = 0;
        if (!values.empty()) {
            value = values.front();
            values.pop_front();
        }
        if (value < 0 || value >= n) {
            ADD_FAILURE() << "scripted value " << value << " lies outside 0.." << n - 1;
            value = 0;
        }
        return value;
    }
};

} // namespace parzella::test
