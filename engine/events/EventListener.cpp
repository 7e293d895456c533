/*
 * Makes the three kinds of listener as autoreleased objects, null when `init` fails.
 */
#include "engine/events/EventListener.h"

namespace engine {

TouchListener* TouchListener::create()
{
    return make<TouchListener>();
}

TouchesListener* TouchesListener::create()
{
    return make<TouchesListener>();
}

KeyListener* KeyListener::create()
{
    return make<KeyListener>();
}

} // namespace engine
