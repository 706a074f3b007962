#pragma once
// Symbol visibility of LomaUnit: everything is hidden unless marked.
#define LOMA_UNIT_API __attribute__((visibility("default")))
