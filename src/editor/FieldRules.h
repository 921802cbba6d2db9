// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

namespace vantrel {

// What the chat name field holds once the user leaves it: trimmed of blanks and,
// unless it already begins with "?chat=" in any letter case, "?chat=" in front.
QString NormaliseChatName(const QString& text);

// Where the Browse dialog of a wave message starts: the folder of the row's own file
// when it has one, else the folder of the other row's file, else the game folder.
QString WaveBrowseStartFolder(const QString& ownFile, const QString& otherFile, const QString& gameFolder);

inline constexpr int kSpinnerCount = 5;

// The spinners' steps grow while the user keeps one pressed: every ten changes the
// step doubles, up to 64. A mouse press or release on any spinner starts over at 1.
// One counter serves all five spinners; each has its own step.
class SpinnerSteps
{
public:
    static constexpr int kLargestStep = 64;

    // A mouse button went down or up on spinner i.
    void pressedOrReleased(int spinner);
    // Spinner i changed its value; returns the step its next change uses.
    int valueChanged(int spinner);

    int step(int spinner) const { return m_steps.at(static_cast<std::size_t>(spinner)); }
    int counter() const { return m_counter; }

private:
    std::array<int, kSpinnerCount> m_steps{1, 1, 1, 1, 1};
    int m_counter = 1;
};

} // namespace vantrel
