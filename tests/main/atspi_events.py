#!/usr/bin/python3
# Listens, as a screen reader does, to the property changes and the focus
# changes that the process with the given id sends over AT-SPI. It asks the
# registry for them, as Orca does, prints "ready" once the registry has the
# request, then one JSON line an event: the object's path, the event and its
# kind ("PropertyChange", "accessible-description"; "StateChanged",
# "focused"), its first detail, the value it carries, and the object's name
# and description, its role and its parent's path read back from it at once.
import json
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

ACCESSIBLE = 'org.a11y.atspi.Accessible'


def main():
    pid = int(sys.argv[1])
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    session = dbus.SessionBus()
    address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
    bus = dbus.bus.BusConnection(address)
    daemon = bus.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')
    senders = {}

    def from_pid(sender):
        if sender not in senders:
            try:
                senders[sender] = int(daemon.GetConnectionUnixProcessID(sender, dbus_interface='org.freedesktop.DBus'))
            except dbus.DBusException:
                senders[sender] = None
        return senders[sender] == pid

    def changed(kind, detail1, detail2, value, *rest, sender=None, path=None, member=None):
        if not from_pid(str(sender)) or member not in ('PropertyChange', 'StateChanged'):
            return
        props = dbus.Interface(bus.get_object(str(sender), path), 'org.freedesktop.DBus.Properties')
        try:
            name = str(props.Get(ACCESSIBLE, 'Name'))
            description = str(props.Get(ACCESSIBLE, 'Description'))
            parent = str(props.Get(ACCESSIBLE, 'Parent')[1])
            role = str(bus.get_object(str(sender), path).GetRoleName(dbus_interface=ACCESSIBLE))
        except dbus.DBusException:
            name = description = parent = role = None
        print(json.dumps({'path': str(path), 'event': str(member), 'kind': str(kind), 'detail': int(detail1),
                          'value': str(value),
                          'name': name, 'description': description, 'parent': parent,
                          'role': role}), flush=True)

    bus.add_signal_receiver(changed, dbus_interface='org.a11y.atspi.Event.Object',
                            sender_keyword='sender', path_keyword='path', member_keyword='member')
    registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry')
    # The event, the properties wanted with it, and any application (none
    # named: every one).
    for event in ('object:property-change', 'object:state-changed:focused', 'focus:'):
        registry.RegisterEvent(event, dbus.Array([], signature='s'), '', dbus_interface='org.a11y.atspi.Registry')
    print('ready', flush=True)
    GLib.MainLoop().run()


main()
