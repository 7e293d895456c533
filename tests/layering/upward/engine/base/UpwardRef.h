// An engine header that uses the framework above it: the layering check must refuse it.
#include <json/value.h>
#include <framework/log/Log.h>
