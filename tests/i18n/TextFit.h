#pragma once
// Whether the texts of a shown window fit the controls that carry them: each
// line of a label, button, check box, radio button, group box title or tab
// needs its advance in the control's own font plus what the style draws
// around it (indicator, margins, frame), and gets the width the control has
// on screen. Controls a layout sizes by their text always fit; the ones placed
// at a fixed size, or squeezed by a window of fixed size, may not.
#include <string>
#include <vector>

class QWidget;

struct UnfitText {
    std::string control; // class and objectName
    std::string text;
    int needed;
    int room;
    const char* measure; // "wide" or "high"
};

// The visible texts of the window (and of its child widgets) that do not fit.
// Texts holding one of the data words are the machine's data, not texts.
std::vector<UnfitText> UnfitTexts(const QWidget& window, const std::vector<std::string>& dataWords);

std::string Describe(const std::vector<UnfitText>& unfit);
