#pragma once

#include "utils/HostServices.h"

// On the phone every request goes to the host app's service object.
class JniHostServices : public HostServices {
public:
    void doNewsBlast() override;
    void showMoreGame() override;
    void endAnalytics() override;
};
