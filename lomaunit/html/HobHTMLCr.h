#pragma once
// HobHTMLCr: the HTML report writer THobHTMLCreator, its attribute values and its markup converter.
#include "lomaunit/html/HobHTMLCreator.h"
#include "lomaunit/html/HobHTMLFormat.h"
#include "lomaunit/html/HobHTMLTexts.h"
#include "lomaunit/html/HobHTMLValues.h"
