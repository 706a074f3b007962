#pragma once
// The containers of LomaUnit: data vectors, object collections and bit arrays. The module registers
// TBitArr, TVeyCollection and TDataVector, in this order, when the library is loaded.
#include "lomaunit/containers/BitArr.h"
#include "lomaunit/containers/CustomDataVector.h"
#include "lomaunit/containers/DataVector.h"
#include "lomaunit/containers/VeyCollection.h"
