#!/usr/bin/python3
# Prints, as JSON, the accessible tree that the process with the given id
# offers over AT-SPI, as a screen reader reads it: role, name and the key
# bindings of each node's actions. A popup menu is no child of the
# application (a screen reader meets it by its focus event): the object path
# given after the process id is read as well.
import json
import sys

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'


def open_node(bus, name, path):
    node = bus.get_object(name, path)
    return node, dbus.Interface(node, 'org.freedesktop.DBus.Properties')


def walk(bus, name, path, depth):
    node, props = open_node(bus, name, path)
    item = {'role': str(node.GetRoleName(dbus_interface=ACCESSIBLE)),
            'name': str(props.Get(ACCESSIBLE, 'Name')), 'keys': [], 'children': []}
    try:
        item['keys'] = [str(a[2]) for a in node.GetActions(dbus_interface='org.a11y.atspi.Action')]
    except dbus.DBusException:
        pass
    if depth < 8:
        for child_name, child_path in node.GetChildren(dbus_interface=ACCESSIBLE):
            item['children'].append(walk(bus, str(child_name), str(child_path), depth + 1))
    return item


def main():
    pid = int(sys.argv[1])
    session = dbus.SessionBus()
    address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
    bus = dbus.bus.BusConnection(address)
    daemon = bus.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')
    registry, _ = open_node(bus, 'org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
    apps = []
    for name, path in registry.GetChildren(dbus_interface=ACCESSIBLE):
        if int(daemon.GetConnectionUnixProcessID(str(name), dbus_interface='org.freedesktop.DBus')) == pid:
            apps.append(walk(bus, str(name), str(path), 0))
            for extra in sys.argv[2:]:
                apps.append(walk(bus, str(name), extra, 0))
    print(json.dumps(apps))


main()
