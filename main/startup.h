#pragma once

class TApplication;
class TForm1;

// The program's start-up up to its shown window, one for the program and its
// start-up benchmark alike: the application's style, title, desktop name and
// icon, then the main window made.
TForm1& startup(TApplication& application);
