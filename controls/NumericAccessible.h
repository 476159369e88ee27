#pragma once

class TNValEdit;

// Assistive technology sees a numeric field as a value (a spin box when it has arrows): its number, limits and
// step through the value interface, increase and decrease as actions, and a value-change event whenever the
// number shown changes, so that a screen reader announces the new number after a key or an arrow click.
namespace NumericAccessible {

// Registers the fields' accessible interface with Qt; the fields call it themselves, once is enough.
void Install();

// Tells assistive technology that the field shows a new value.
void NotifyValueChanged(TNValEdit* field);

} // namespace NumericAccessible
