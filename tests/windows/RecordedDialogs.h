#pragma once
// What a window showed and asked through its dialog functions, in turn,
// instead of message boxes; questions are answered from `answers` (No once
// they are used up).
#include "measure/TransferWindow.h"

#include <deque>
#include <string>
#include <vector>

struct Said {
    std::string text, caption;
};

struct RecordedDialogs {
    std::vector<Said> shown, asked;
    std::deque<bool> answers;

    void Show(const std::string& text, const std::string& caption) { shown.push_back({text, caption}); }
    bool Ask(const std::string& text, const std::string& caption)
    {
        asked.push_back({text, caption});
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    // The table window's messages and questions (Yes/No and OK/Cancel alike).
    vamok::TransferDialogs ForTransferWindow()
    {
        vamok::TransferDialogs d;
        d.show = [this](const std::string& text, const std::string& caption) { Show(text, caption); };
        d.askYesNo = [this](const std::string& text, const std::string& caption) { return Ask(text, caption); };
        d.askOkCancel = d.askYesNo;
        return d;
    }
};
