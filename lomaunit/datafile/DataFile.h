#pragma once
// The data file: a single file (or memory block) of numbered blocks, a comment and a small service
// area, kept by TDataManager. The module registers TDataFileBlocks when the library is loaded.
#include "lomaunit/datafile/DataFileBlocks.h"
#include "lomaunit/datafile/DataFileFormat.h"
#include "lomaunit/datafile/DataManager.h"
#include "lomaunit/datafile/DataStream.h"
#include "lomaunit/datafile/InfoBlock.h"
