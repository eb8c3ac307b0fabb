/*
 * Hands its node to the scene service in Start.
 */
#include "screens/DontDestroyOnLoad.h"

#include "platform/Engine.h"

void DontDestroyOnLoad::Start() { engine::Scenes().DontDestroyOnLoad(node()); }
