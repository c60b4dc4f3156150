// The headers every test source may use without naming them: the program's common headers and the
// test framework's (precompiled for the test programs when precompiled headers are on, included
// first when they are off).
#pragma once
#include "CommonHeaders.h"
#include <QTest>
#include <gtest/gtest.h>
