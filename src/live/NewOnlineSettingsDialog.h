#pragma once
// TwNewOnlineSettings: the texts and speeds of the large live display's two
// scrolling lines. "Speichern" stores them; "Abbrechen" brings back the
// stored ones.
#include "live/TickerSettings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vamok {

class TwNewOnlineSettings : public QDialog {
    Q_OBJECT
public:
    explicit TwNewOnlineSettings(QWidget* parent = nullptr);

    // What the fields hold now (the display reads them after the window closed).
    TickerSettings fields() const;
    // What is stored, a missing value taken from the form's preset in the
    // window's language: what the fields show when the window opens.
    TickerSettings Stored();

    QLabel* LabelOben = nullptr;
    QLineEdit* LauftextObenEdit = nullptr;
    QLabel* SpeedLabelOben = nullptr;
    QSpinBox* TickSpeedOben = nullptr;
    QLabel* MsLabelOben = nullptr;
    QLabel* LabelUnten = nullptr;
    QLineEdit* LauftextUntenEdit = nullptr;
    QLabel* SpeedLabelUnten = nullptr;
    QSpinBox* TickSpeedUnten = nullptr;
    QLabel* MsLabelUnten = nullptr;
    QPushButton* SpeichernBtn = nullptr;
    QPushButton* AbbruchBtn = nullptr;

    void SpeichernBtnClick();
    void AbbruchBtnClick();

protected:
    // The stored values, not whatever the translation put into the fields.
    void showEvent(QShowEvent* event) override;

private:
    void loadFields();
    // The fields as the form and its translation preset them, taken before
    // the first load puts stored values in.
    std::optional<TickerSettings> presets_;
};

} // namespace vamok
