#pragma once
// The map view, the map list and slots, the feature switches and plotting state.
namespace zolt {

struct MapView {
  float centreLat = 0, centreLon = 0;
  float range = 64;
  float cursorLat = 0, cursorLon = 0;
  float pixelsPerDegree = 40;
  float cosCentreLat = 1;
  float xFactor = 1.37143f;
  float cursorStep = 1;
  float yScale = 1, rowScale = 1, yCentre = 175;
  float cursorX = 0, cursorY = 0;
  float homeLat = 0, homeLon = 0, homeRange = 64;
  float listLat = 0, listLon = 0, listRange = 64;
  int mapIndex = 1, previousMapIndex = 1;
  bool readoutPending = false;
  float lastKeyTime = 0;
  int helpLine = 0;
  int nextStationIndex = 0;
};

struct MapState {
  bool bordersShown = false;  // map borders on display (alt-M); the status line then stays put
};

}  // namespace zolt
