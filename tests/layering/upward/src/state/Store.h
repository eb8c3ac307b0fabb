#pragma once
// A lower layer that reaches up: the include check must refuse this tree.
#include "play/Controller.h"
