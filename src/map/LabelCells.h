#pragma once
// Labels kept clear of each other on the map (today's formats on): the text
// cells that place names and station labels took since the map was last
// drawn, and by which kind. A label takes its text and the column after it,
// so that two labels never run together. A station's own label drawn before
// stands in its way too: the map is not erased under a station that moves,
// and a label printed a column or two beside its old self leaves a garble.
#include <cstdint>

#include "core/Station.h"

namespace zolt {

// What took a cell (0: nothing).
constexpr std::uint64_t STATION_LABEL = 1;
constexpr std::uint64_t PLACE_LABEL = 2;

// True when the map is drawn for a crowd: today's formats read and tables
// set larger than the standard 80 positions (the "stations" setting). A map
// of the standard size is drawn as it always was, every label where it falls
// and every blanked-digit position as its point, so that a station's picture
// does not change until its operator asks for the larger tables.
bool CrowdedMap(const Station& st);
// True when labels are kept apart (a crowded map).
bool LabelsKeptApart(const Station& st);
// A map drawn anew: every cell free.
void ClearLabelCells(MapState& m);
// The stations about to be plotted again: their cells free, the place names' kept.
void ClearStationLabelCells(MapState& m);
// Takes the cells of a label of `length` characters at text row `row`,
// column `col` for `kind` when all are free; cells of place names count as
// free when `overPlaces`. False when the label must be left out.
bool ClaimLabelCells(MapState& m, int row, int col, int length, std::uint64_t kind, bool overPlaces = false);

}  // namespace zolt
