// The track test and the score's group count. Both flood a group by marking
// its blocks CellMarked in the board itself and restore every mark before
// they return; neither tells the board painter anything.
#pragma once

// 1 when every block on the board belongs to one side-connected group (also
// when there is no block at all), else 0.
int TrackComplete();

// The number of blocks in the largest side-connected group; 0 without blocks.
int LargestGroup();
