#pragma once
#include "state/Store.h"
