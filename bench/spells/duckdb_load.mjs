// The columnar engine's side of the load benchmark: the same spell file read
// as CSV and sorted by level and folded name on all its threads, in a fresh
// process. Prints the milliseconds of the query and the rows kept.
// Usage: node duckdb_load.mjs NPM_DIR FILE (NPM_DIR holds node_modules/@duckdb)
import { createRequire } from "node:module";
import path from "node:path";

const [npmDir, file] = process.argv.slice(2);
const require = createRequire(path.join(npmDir, "package.json"));
const { DuckDBInstance } = require("@duckdb/node-api");

const instance = await DuckDBInstance.create(":memory:");
const connection = await instance.connect();
const quoted = file.replaceAll("'", "''");
const start = performance.now();
await connection.run(
  `CREATE TABLE spells AS SELECT * FROM read_csv('${quoted}', header = false, ` +
    `columns = {'level': 'SMALLINT', 'name': 'VARCHAR', 'book': 'VARCHAR', 'page': 'SMALLINT', ` +
    `'common': 'VARCHAR', 'school': 'VARCHAR'}) ORDER BY level, upper(name)`,
);
const ms = performance.now() - start;
const rows = await connection.runAndReadAll("SELECT count(*) FROM spells");
console.log(`${ms.toFixed(3)} ${rows.getRows()[0][0]}`);
