#pragma once
// The scripted session: the editor used as a person would, click by click and key by key, with a
// picture of the window after each step. It runs wherever the window system runs (the offscreen
// platform needs no display); message boxes are answered and drawn into the pictures.
#include <string>

#include "SectionForm.h"

namespace visual {

// Plays the session on AForm (set up and shown), writing the pictures demo-1-opened.png ...
// demo-6-saved.png into APictureDir, and reports on standard output. Returns the exit code: 0 when
// every step did what it should.
int RunScriptedSession(TSectionForm& AForm, const std::string& APictureDir);

}  // namespace visual
