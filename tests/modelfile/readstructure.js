// Reads a structure file with prismarine-nbt, the block game's widely used
// NBT reader from npm, and prints as one line of JSON what it read: the
// endianness, the root's name, the data version, the size, the palette's
// names, how many blocks are listed and every one that is not air as
// [x, y, z, block].
'use strict'
const fs = require('fs')
const nbt = require('prismarine-nbt')

async function main () {
  const { parsed, type } = await nbt.parse(fs.readFileSync(process.argv[2]))
  const root = nbt.simplify(parsed)
  const palette = root.palette.map(entry => entry.Name)
  const out = {
    endian: type, root: parsed.name, dataVersion: root.DataVersion, size: root.size, palette,
    listed: root.blocks.length, entities: root.entities.length, blocks: []
  }
  for (const block of root.blocks) {
    if (palette[block.state] !== 'minecraft:air') out.blocks.push([...block.pos, palette[block.state]])
  }
  process.stdout.write(JSON.stringify(out) + '\n')
}

main().catch(error => { process.stderr.write(String(error.stack || error) + '\n'); process.exit(1) })
