/*
 * Forwards each request to the system function manager, asked for anew at every call, so no
 * pointer to it is kept here past its destroy().
 */
#include "utils/JniHostServices.h"

#include "utils/SystemFunctionManager.h"

void JniHostServices::doNewsBlast() {
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void JniHostServices::showMoreGame() {
    SystemFunctionManager::getInstance()->showMoreGame();
}

void JniHostServices::endAnalytics() {
    SystemFunctionManager::getInstance()->endAnalytics();
}
