#pragma once

// The C++ library's verbose terminate handler, which terminate.cpp replaces
// in each program; <exception> declares it.

#include <exception>
