#pragma once

#include "utils/HostServices.h"

// Without a phone app around the game: each request writes one log line and returns; nothing is opened.
class DesktopHostServices : public HostServices {
public:
    void doNewsBlast() override;
    void showMoreGame() override;
    void endAnalytics() override;
};
