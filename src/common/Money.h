#pragma once
// Exact money and decimal numbers live with the runtime (vb/Money.h), beneath the components that
// give prices; the program includes them by this name too.
#include "vb/Money.h"
