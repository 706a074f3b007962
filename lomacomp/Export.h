#pragma once
// Symbol visibility of LomaComp: everything is hidden unless marked.
#define LOMA_COMP_API __attribute__((visibility("default")))
