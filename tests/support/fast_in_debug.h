#pragma once
// Included first by the art generators and the picture encoder. The sample
// world is drawn afresh by every test process that writes it, under the
// sanitizers, so these loops are optimised even in debug builds (GCC only;
// the pragma changes nothing but speed).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
