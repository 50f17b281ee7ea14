// The one application object of the bar program.
#include "tarnwapp.h"

CTarnwApp theApp;
