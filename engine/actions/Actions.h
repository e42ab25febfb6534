#pragma once

// Every action of the engine, for code that builds them.
#include "actions/Action.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveActions.h"
#include "actions/Sequence.h"
