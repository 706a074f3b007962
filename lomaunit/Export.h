#pragma once
// Symbol visibility of LomaUnit: everything is hidden unless marked.
#define LOMAUNIT_API __attribute__((visibility("default")))
