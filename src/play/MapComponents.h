#pragma once
// Puts the level components on a map built from its document (BuildMapNodes without item
// visuals): a PointConfig on every point and the MapManager on the map's root, with the
// dark treatment's drawers found by the names the document gives.
#include "platform/Node.h"
#include "records/MapDocument.h"

class MapManager;

// `mapRoot` is the node BuildMapNodes returned; `itemLayer` the node layer of the points,
// whose visuals the taps hit.
MapManager& AttachMapComponents(const MapDocument& map, engine::Node& mapRoot, int itemLayer = 0);
